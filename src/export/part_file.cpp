// The part file: mkstemp beside the final name, fsync, rename (without replacing where asked).
#include "export/part_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

part_file::~part_file() { discard(); }

bool part_file::create(const std::string& final_path, std::string& error) {
  discard();
  const std::size_t slash = final_path.rfind('/');
  const std::string name = slash == std::string::npos ? final_path : final_path.substr(slash + 1);
  const std::string folder = folder_of(final_path);
  std::string pattern = (slash == std::string::npos ? std::string() : folder + "/") + "." + name +
                        ".XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const int fd = mkostemp(buffer.data(), O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  // Readable as any new file of the user's is, not only by the user (mkstemp's 0600).
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  fd_ = fd;
  path_ = buffer.data();
  return true;
}

bool part_file::place(const std::string& final_path, bool replace, std::string& error,
                      bool* taken) {
  if (taken) *taken = false;
  if (path_.empty()) {
    error = std::strerror(EBADF);
    return false;
  }
  int failure = 0;
  if (fd_ >= 0) { // once, before the first name is tried
    if (fsync(fd_) != 0) failure = errno;
    if (close(fd_) != 0 && failure == 0) failure = errno;
    fd_ = -1;
  }
  if (failure == 0) {
    const int r = replace ? rename(path_.c_str(), final_path.c_str())
                          : renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, final_path.c_str(),
                                      RENAME_NOREPLACE);
    if (r == 0) {
      path_.clear();
      return true;
    }
    failure = errno;
    if (!replace && failure == EEXIST) { // the part file stays for the next name
      if (taken) *taken = true;
      error = std::strerror(failure);
      return false;
    }
  }
  error = std::strerror(failure);
  discard();
  return false;
}

void part_file::discard() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!path_.empty()) unlink(path_.c_str());
  path_.clear();
}
