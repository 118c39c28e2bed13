// The library's lock on its X connection, which its input thread reads all the time: held while
// one lives. The library's own XLOCK/XUNLOCK, except that the count of holders changes only
// while the lock is held (XUNLOCK lowers it after letting go). Include after <xalleg.h>.
#pragma once

class x_lock {
 public:
  x_lock() {
    if (_xwin.mutex) _unix_lock_mutex(_xwin.mutex);
    _xwin.lock_count = _xwin.lock_count + 1;
  }
  ~x_lock() {
    _xwin.lock_count = _xwin.lock_count - 1;
    if (_xwin.mutex) _unix_unlock_mutex(_xwin.mutex);
  }
  x_lock(const x_lock&) = delete;
  x_lock& operator=(const x_lock&) = delete;
};
