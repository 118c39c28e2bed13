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
io_result write_at(int fd, const char* data, std::size_t size, off_t at) {
  while (size > 0) {
    ssize_t n = retry([&] { return pwrite(fd, data, size, at); });
    if (n == 0) return io_failed(ENOSPC, "write"); // nothing written and no reason given: no room
    if (n < 0) return io_failed(errno, "write");
    data += n;
    size -= static_cast<std::size_t>(n);
    at += n;
  }
  return io_done();
}

// Writes the whole text from the start of the file.
io_result write_all(int fd, const std::string& text) { return write_at(fd, text.data(), text.size(), 0); }

// A call that returned non-zero for failure, as a result.
io_result checked(int status, const char* what) { return status == 0 ? io_done() : io_failed(errno, what); }

// Reads the whole file from its start into text, if it is at most max_bytes long; *why says
// what the system said when it is unreadable.
file_read_result read_all(int fd, std::size_t max_bytes, std::string& text, int* why = nullptr) {
  text.clear();
  char chunk[16384];
  off_t at = 0;
  for (;;) {
    ssize_t n = retry([&] { return pread(fd, chunk, sizeof chunk, at); });
    if (n < 0) {
      if (why) *why = errno;
      return file_read_result::unreadable;
    }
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

// Makes the file hold `old` again, as far as the disk lets it.
void put_back(int fd, const std::string& old) {
  if (write_all(fd, old) && ftruncate(fd, static_cast<off_t>(old.size())) == 0) fsync(fd);
}

// The file rewritten where it is, as the library itself writes: not safe against a crash midway,
// so only for a folder where no new file can be made. A failure leaves the old text: the part of
// the new text beyond the old end is written first, so a full disk (or a file size limit) fails
// before any old byte is overwritten, and should the overwrite itself fail the old text is put
// back.
io_result write_in_place(const std::string& target, const std::string& text) {
  int fd = retry([&] { return open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY); });
  if (fd < 0) return io_failed(errno, "open in place");
  std::string old;
  int read_error = 0;
  io_result result = read_all(fd, ~std::size_t(0), old, &read_error) == file_read_result::read
                         ? io_done()
                         : io_failed(read_error, "read in place");
  if (result) {
    const std::size_t head = old.size() < text.size() ? old.size() : text.size();
    result = write_at(fd, text.data() + head, text.size() - head, static_cast<off_t>(head));
    if (result) result = write_at(fd, text.data(), head, 0);
    if (result) result = checked(ftruncate(fd, static_cast<off_t>(text.size())), "truncate");
    if (result) result = checked(fsync(fd), "sync");
    if (!result) put_back(fd, old);
  }
  const io_result closed = checked(close(fd), "close");
  return result ? closed : result;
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

file_read_result read_whole_file(const char* path, std::size_t max_bytes, std::string& text,
                                 int* why) {
  text.clear();
  int ignored = 0;
  if (!why) why = &ignored;
  *why = 0;
  // Missing when the system says so, else unreadable for the reason it gives.
  auto failed_call = [why] {
    *why = errno;
    return errno == ENOENT ? file_read_result::missing : file_read_result::unreadable;
  };
  struct stat info;
  if (stat(path, &info) != 0) return failed_call();
  if (!S_ISREG(info.st_mode)) return file_read_result::not_a_file;
  // Non-blocking, and checked again once open: the path may have become a pipe in between.
  int fd = retry([&] { return open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY); });
  if (fd < 0) return failed_call();
  // A file over the limit is known by its size: none of it is read.
  file_read_result result = fstat(fd, &info) != 0     ? failed_call()
                            : !S_ISREG(info.st_mode) ? file_read_result::not_a_file
                            : static_cast<unsigned long long>(info.st_size) > max_bytes
                                ? file_read_result::too_large
                                : read_all(fd, max_bytes, text, why);
  close(fd);
  if (result != file_read_result::read) text.clear();
  return result;
}

io_result replace_whole_file(const char* path, const std::string& text, link_at_path links) {
  std::string target;
  if (!path || !*path) return io_failed(ENOENT, "name");
  struct stat old_info;
  bool had_old;
  if (links == link_at_path::follow) {
    if (!resolve_links(path, target)) return io_failed(ELOOP, "follow links");
    had_old = stat(target.c_str(), &old_info) == 0;
  } else {
    // The path itself: a link there is no old file to keep, only a name to take over.
    target = path;
    had_old = lstat(target.c_str(), &old_info) == 0 && !S_ISLNK(old_info.st_mode);
  }
  // Only an ordinary file is ever replaced: a folder, pipe or device in its place stays as it is.
  if (had_old && !S_ISREG(old_info.st_mode))
    return io_failed(S_ISDIR(old_info.st_mode) ? EISDIR : EINVAL, "not a file");
  // A file the player made read-only keeps its text, even where the folder would let a rename
  // through (or the player is root, whom the permissions do not stop).
  if (had_old && (old_info.st_mode & 0222) == 0) return io_failed(EACCES, "read-only");
  if (had_old && access(target.c_str(), W_OK) != 0) return io_failed(errno, "write permission");

  std::string temporary = target + ".new-" + std::to_string(static_cast<long>(getpid()));
  unlink(temporary.c_str()); // a leftover of an earlier process with the same id
  int fd = retry([&] {
    return open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  });
  if (fd < 0) {
    // A folder that takes no new file, holding a file that may be written: written in place.
    if (had_old && (errno == EACCES || errno == EPERM)) return write_in_place(target, text);
    return io_failed(errno, "create");
  }
  if (had_old) fchmod(fd, old_info.st_mode & 07777); // keep the old file's permissions
  io_result result = write_all(fd, text);
  if (result) result = checked(fsync(fd), "sync");
  const io_result closed = checked(close(fd), "close");
  if (result) result = closed;
  if (result) result = checked(rename(temporary.c_str(), target.c_str()), "rename");
  if (!result) {
    unlink(temporary.c_str());
    return result;
  }
  sync_folder(folder_of(target));
  return io_done();
}

io_result open_scratch_file(scratch_file& file, const char* beside) {
  // One that can no longer be reached by its path (taken away, or the process changed its user)
  // is made anew.
  if (file.fd >= 0 && access(file.path, R_OK | W_OK) == 0) return io_done();
  close_scratch_file(file);
  int fd = memfd_create("morli-config", MFD_CLOEXEC);
  if (fd >= 0) {
    std::snprintf(file.path, sizeof file.path, "/proc/self/fd/%d", fd);
    if (access(file.path, R_OK | W_OK) == 0) {
      file.fd = fd;
      file.on_disk = false;
      return io_done();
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
      return io_done();
    }
    error = errno;
  }
  file.path[0] = '\0';
  return io_failed(error, "make a scratch file");
}

void close_scratch_file(scratch_file& file) {
  if (file.fd < 0) return;
  if (file.on_disk) unlink(file.path);
  close(file.fd);
  file = scratch_file();
}

io_result set_scratch_text(const scratch_file& file, const std::string& text) {
  if (file.fd < 0) return io_failed(EBADF, "scratch file not open");
  const io_result emptied = checked(ftruncate(file.fd, 0), "truncate");
  return emptied ? write_all(file.fd, text) : emptied;
}

io_result get_scratch_text(const scratch_file& file, std::size_t max_bytes, std::string& text) {
  text.clear();
  if (file.fd < 0) return io_failed(EBADF, "scratch file not open");
  int why = 0;
  switch (read_all(file.fd, max_bytes, text, &why)) {
    case file_read_result::read: return io_done();
    case file_read_result::too_large: return io_failed(EFBIG, "scratch text too long");
    default: return io_failed(why, "read scratch file");
  }
}
