// What a file operation came to, as a value the caller keeps: done, or the reason it was not.
// A reason travels back through the calls that pass it on, where a global errno could be
// overwritten by any call on the way.
#pragma once

#include <cerrno>

struct io_result {
  int error = 0;         // 0 when it worked, else the errno value that says why not
  const char* what = ""; // the step that failed, for a log or a test's message

  bool ok() const { return error == 0; }
  explicit operator bool() const { return ok(); }
};

inline io_result io_done() { return {}; }

// A failure; a reason of 0 (a call that failed without saying why) counts as EIO.
inline io_result io_failed(int error, const char* what) { return {error != 0 ? error : EIO, what}; }
