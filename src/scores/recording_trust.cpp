// Trusting recording files: the session's answers by path and file identity, the check on the
// spot for small sealed files, and the replays beside the screens for the others.
#include "scores/recording_trust.h"

#include <sys/stat.h>

#include <iterator>
#include <map>
#include <mutex>

#include "game/recording.h"
#include "game/recording_file.h"
#include "game/replay.h"
#include "scores/check_thread.h"
#include "scores/replay_files.h"

namespace {

// Sealed files up to this size are checked on the spot: reading, the checksum and the frames'
// parse take about a millisecond a MiB. Beyond, the whole check runs beside the screens, and its
// answer is kept for the file as it is.
constexpr long long on_the_spot_bytes = 4ll << 20;

// The file as it is on the disk: another file, or the same one written again, is checked anew.
struct file_identity {
  dev_t device = 0;
  ino_t inode = 0;
  long long size = 0;
  long long changed_s = 0, changed_ns = 0; // the status change: any write or rename moves it
  long long modified_s = 0, modified_ns = 0;
  bool operator==(const file_identity& o) const {
    return device == o.device && inode == o.inode && size == o.size && changed_s == o.changed_s &&
           changed_ns == o.changed_ns && modified_s == o.modified_s && modified_ns == o.modified_ns;
  }
};

bool identity_of(const std::string& path, file_identity& id) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  id.device = info.st_dev;
  id.inode = info.st_ino;
  id.size = info.st_size;
  id.changed_s = info.st_ctim.tv_sec;
  id.changed_ns = info.st_ctim.tv_nsec;
  id.modified_s = info.st_mtim.tv_sec;
  id.modified_ns = info.st_mtim.tv_nsec;
  return true;
}

struct known_file {
  file_identity id;
  recording_trust trust = recording_trust::checking;
  bool needs_replay = false; // opened, and unsealed: only its replay can tell
};

// The answers, shared with the checking thread.
std::mutex known_lock;
std::map<std::string, known_file>& known() {
  static std::map<std::string, known_file> files;
  return files;
}

void set_known(const std::string& path, const known_file& k) {
  std::lock_guard<std::mutex> lock(known_lock);
  known()[path] = k;
}

// The answer of the checking thread, for the file as it was when the check began.
void tell_checked(const std::string& path, const file_identity& id, bool intact) {
  std::lock_guard<std::mutex> lock(known_lock);
  auto found = known().find(path);
  if (found == known().end() || !(found->second.id == id)) return; // changed meanwhile
  found->second.trust = intact ? recording_trust::intact : recording_trust::damaged;
}

void check_beside(const std::string& path, const file_identity& id, bool needs_replay) {
  known_file k;
  k.id = id;
  k.needs_replay = needs_replay;
  set_known(path, k);
  run_file_check([path, id](const check_progress& progress) {
    const recording_soundness s = recording_file_soundness(path.c_str(), &progress);
    if (!s.intact && progress.stop && progress.stop->load()) return false; // to be run again
    tell_checked(path, id, s.intact);
    return true;
  });
}

// Whether the file is known as it is now; its answer into `trust` when it is, or whether it
// waits for its replay.
bool look_up(const std::string& path, const file_identity& id, recording_trust& trust,
             bool& needs_replay) {
  std::lock_guard<std::mutex> lock(known_lock);
  auto found = known().find(path);
  if (found == known().end() || !(found->second.id == id)) return false;
  trust = found->second.trust;
  needs_replay = found->second.needs_replay;
  return true;
}

}  // namespace

recording_trust trust_recording_file(const std::string& path) {
  file_identity id;
  if (!identity_of(path, id)) return recording_trust::damaged; // nothing to offer there
  recording_trust trust = recording_trust::checking;
  bool needs_replay = false;
  const bool is_known = look_up(path, id, trust, needs_replay);
  const bool large = id.size > on_the_spot_bytes;
  // A small sealed file is opened every time: its checksum costs less than telling whether it
  // was written again within the same tick of the file system's clock.
  if (is_known && (needs_replay || large)) return trust;
  if (large) {
    check_beside(path, id, false);
    return recording_trust::checking;
  }
  const opened_recording opened = open_recording_file(path.c_str());
  if (!opened.ok) return recording_trust::damaged;
  if (opened.recording.header().format >= 2) return recording_trust::intact;
  // Unsealed: only its replay can tell, begun now unless it was begun before (soon, below).
  if (!is_known) {
    check_beside(path, id, true);
    return recording_trust::checking;
  }
  std::lock_guard<std::mutex> lock(known_lock);
  known_file& k = known()[path];
  k.needs_replay = true; // not opened again: the replay's answer is the file's
  return k.trust;        // read again: the replay may have ended since it was looked up
}

void trust_recording_file_soon(const std::string& path) {
  file_identity id;
  recording_trust trust;
  bool needs_replay;
  if (identity_of(path, id) && !look_up(path, id, trust, needs_replay)) check_beside(path, id, false);
}

bool entry_replay_offered(const char* key, int type, const highscore_entry& e) {
  return entry_has_replay(key, type, e) &&
         trust_recording_file(entry_replay_path(key, type, e.recording)) == recording_trust::intact;
}

std::uint64_t recording_checks_ended() { return checks_ended(); }
bool recording_checks_waiting() { return checks_waiting(); }

void forget_unfinished_trust() {
  std::lock_guard<std::mutex> lock(known_lock);
  for (auto i = known().begin(); i != known().end();)
    i = i->second.trust == recording_trust::checking ? known().erase(i) : std::next(i);
}
