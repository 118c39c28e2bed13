// Whole-file reads and crash-safe replacement with POSIX calls: open, fstat, fsync, rename.
#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int max_link_hops = 16; // more than this is a loop of links

// Keeps retrying a call the kernel interrupted.
template <typename Call>
auto retry(Call call) {
  decltype(call()) result;
  do result = call();
  while (result < 0 && errno == EINTR);
  return result;
}

// The path a link at `path` finally names (the path itself when it is no link); a link to a
// missing file gives that missing file's path, so that writing it creates it where the link says.
bool resolve_links(const std::string& path, std::string& out) {
  out = path;
  for (int hop = 0; hop < max_link_hops; ++hop) {
    struct stat info;
    if (lstat(out.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
    std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 0) + 256, '\0');
    ssize_t n = readlink(out.c_str(), target.data(), target.size());
    if (n < 0 || static_cast<std::size_t>(n) >= target.size()) return false;
    target.resize(static_cast<std::size_t>(n));
    if (!target.empty() && target[0] != '/') {
      std::string::size_type slash = out.rfind('/');
      if (slash != std::string::npos) target = out.substr(0, slash + 1) + target;
    }
    out = target;
  }
  return false;
}

std::string folder_of(const std::string& path) {
  std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Writes size bytes of data at offset `at` of the file.
bool write_at(int fd, const char* data, std::size_t size, off_t at) {
  while (size > 0) {
    ssize_t n = retry([&] { return pwrite(fd, data, size, at); });
    if (n == 0) errno = ENOSPC; // nothing written and no reason given: no room
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
    at += n;
  }
  return true;
}

// Writes the whole text from the start of the file.
bool write_all(int fd, const std::string& text) { return write_at(fd, text.data(), text.size(), 0); }

// Reads the whole file from its start into text, if it is at most max_bytes long.
file_read_result read_all(int fd, std::size_t max_bytes, std::string& text) {
  text.clear();
  char chunk[16384];
  off_t at = 0;
  for (;;) {
    ssize_t n = retry([&] { return pread(fd, chunk, sizeof chunk, at); });
    if (n < 0) return file_read_result::unreadable;
    if (n == 0) return file_read_result::read;
    if (text.size() + static_cast<std::size_t>(n) > max_bytes) return file_read_result::too_large;
    text.append(chunk, static_cast<std::size_t>(n));
    at += n;
  }
}

// Makes the rename itself durable. Some file systems cannot sync a folder; that is no failure.
void sync_folder(const std::string& folder) {
  int fd = retry([&] { return open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

bool fail_with(int error) {
  errno = error;
  return false;
}

// Makes the file hold `old` again, as far as the disk lets it.
bool put_back(int fd, const std::string& old) {
  return write_all(fd, old) && ftruncate(fd, static_cast<off_t>(old.size())) == 0 && fsync(fd) == 0;
}

// The file rewritten where it is, as the library itself writes: not safe against a crash midway,
// so only for a folder where no new file can be made. A failure leaves the old text: the part of
// the new text beyond the old end is written first, so a full disk (or a file size limit) fails
// before any old byte is overwritten, and should the overwrite itself fail the old text is put
// back.
bool write_in_place(const std::string& target, const std::string& text) {
  int fd = retry([&] { return open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY); });
  if (fd < 0) return false;
  std::string old;
  bool ok = read_all(fd, ~std::size_t(0), old) == file_read_result::read;
  if (ok) {
    const std::size_t head = old.size() < text.size() ? old.size() : text.size();
    ok = write_at(fd, text.data() + head, text.size() - head, static_cast<off_t>(head)) &&
         write_at(fd, text.data(), head, 0) &&
         ftruncate(fd, static_cast<off_t>(text.size())) == 0 && fsync(fd) == 0;
    if (!ok) {
      const int error = errno;
      put_back(fd, old);
      errno = error;
    }
  }
  int error = errno;
  if (close(fd) != 0 && ok) return false;
  return ok || fail_with(error);
}

} // namespace

int file_read_error(const char* path) {
  if (!path || !*path) return ENOENT;
  // Non-blocking, so a pipe at that path cannot hold the program up.
  const int fd = retry([&] { return open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC); });
  if (fd < 0) return errno;
  struct stat info;
  const int error = fstat(fd, &info) != 0 ? errno : S_ISREG(info.st_mode) ? 0 : EISDIR;
  close(fd);
  return error;
}

file_read_result read_whole_file(const char* path, std::size_t max_bytes, std::string& text) {
  text.clear();
  struct stat info;
  if (stat(path, &info) != 0) return errno == ENOENT ? file_read_result::missing : file_read_result::unreadable;
  if (!S_ISREG(info.st_mode)) return file_read_result::not_a_file;
  // Non-blocking, and checked again once open: the path may have become a pipe in between.
  int fd = retry([&] { return open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY); });
  if (fd < 0) return errno == ENOENT ? file_read_result::missing : file_read_result::unreadable;
  // A file over the limit is known by its size: none of it is read.
  file_read_result result = fstat(fd, &info) != 0     ? file_read_result::unreadable
                            : !S_ISREG(info.st_mode) ? file_read_result::not_a_file
                            : static_cast<unsigned long long>(info.st_size) > max_bytes
                                ? file_read_result::too_large
                                : read_all(fd, max_bytes, text);
  close(fd);
  if (result != file_read_result::read) text.clear();
  return result;
}

bool replace_whole_file(const char* path, const std::string& text) {
  std::string target;
  if (!path || !*path) return fail_with(ENOENT);
  if (!resolve_links(path, target)) return fail_with(ELOOP);
  struct stat old_info;
  bool had_old = stat(target.c_str(), &old_info) == 0;
  // Only an ordinary file is ever replaced: a folder, pipe or device in its place stays as it is.
  if (had_old && !S_ISREG(old_info.st_mode)) return fail_with(S_ISDIR(old_info.st_mode) ? EISDIR : EINVAL);
  // A file the player made read-only keeps its text, even where the folder would let a rename
  // through (or the player is root, whom the permissions do not stop).
  if (had_old && (old_info.st_mode & 0222) == 0) return fail_with(EACCES);
  if (had_old && access(target.c_str(), W_OK) != 0) return false;

  std::string temporary = target + ".new-" + std::to_string(static_cast<long>(getpid()));
  unlink(temporary.c_str()); // a leftover of an earlier process with the same id
  int fd = retry([&] {
    return open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  });
  if (fd < 0) {
    // A folder that takes no new file, holding a file that may be written: written in place.
    if (had_old && (errno == EACCES || errno == EPERM)) return write_in_place(target, text);
    return false;
  }
  if (had_old) fchmod(fd, old_info.st_mode & 07777); // keep the old file's permissions
  bool ok = write_all(fd, text) && fsync(fd) == 0;
  int error = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && rename(temporary.c_str(), target.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    unlink(temporary.c_str());
    return fail_with(error);
  }
  sync_folder(folder_of(target));
  return true;
}

bool open_scratch_file(scratch_file& file, const char* beside) {
  // One that can no longer be reached by its path (taken away, or the process changed its user)
  // is made anew.
  if (file.fd >= 0 && access(file.path, R_OK | W_OK) == 0) return true;
  close_scratch_file(file);
  int fd = memfd_create("morli-config", MFD_CLOEXEC);
  if (fd >= 0) {
    std::snprintf(file.path, sizeof file.path, "/proc/self/fd/%d", fd);
    if (access(file.path, R_OK | W_OK) == 0) {
      file.fd = fd;
      file.on_disk = false;
      return true;
    }
    close(fd); // no /proc: the path would lead nowhere
  }
  // A real file then: in the temporary folder, or else beside the file it stands in for.
  std::string folders[3];
  if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp) folders[0] = tmp;
  folders[1] = "/tmp";
  if (beside && *beside) folders[2] = folder_of(beside);
  int error = ENOENT;
  for (const std::string& folder : folders) {
    if (folder.empty()) continue;
    std::string pattern = folder + "/morli-config-XXXXXX";
    if (pattern.size() >= sizeof file.path) continue;
    std::snprintf(file.path, sizeof file.path, "%s", pattern.c_str());
    fd = mkostemp(file.path, O_CLOEXEC);
    if (fd >= 0) {
      file.fd = fd;
      file.on_disk = true;
      return true;
    }
    error = errno;
  }
  file.path[0] = '\0';
  return fail_with(error);
}

void close_scratch_file(scratch_file& file) {
  if (file.fd < 0) return;
  if (file.on_disk) unlink(file.path);
  close(file.fd);
  file = scratch_file();
}

bool set_scratch_text(const scratch_file& file, const std::string& text) {
  return file.fd >= 0 && ftruncate(file.fd, 0) == 0 && write_all(file.fd, text);
}

bool get_scratch_text(const scratch_file& file, std::size_t max_bytes, std::string& text) {
  text.clear();
  return file.fd >= 0 && read_all(file.fd, max_bytes, text) == file_read_result::read;
}
