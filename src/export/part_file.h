// A file written beside its final name and put there whole at the end: while it is written it
// is ".NAME.XXXXXX" in the same folder; a write that fails or is stopped leaves nothing.
#pragma once

#include <string>

class part_file {
 public:
  part_file() = default;
  ~part_file(); // removes the part file unless it was placed
  part_file(const part_file&) = delete;
  part_file& operator=(const part_file&) = delete;

  // Makes the part file in the folder of `final_path`. False, with the system's words (such as
  // "No such file or directory", "Permission denied"), when it cannot.
  bool create(const std::string& final_path, std::string& error);

  const std::string& path() const { return path_; }
  int fd() const { return fd_; }

  // Syncs the part file to the disk, closes it and renames it to `final_path`, over a file of
  // that name when `replace`, else only where there is none: false with `taken` set, and the
  // part file kept for another name. False, with the system's words, when it fails otherwise;
  // the part file is gone then.
  bool place(const std::string& final_path, bool replace, std::string& error,
             bool* taken = nullptr);

  // Removes the part file now (a stop, a failure).
  void discard();

 private:
  std::string path_;
  int fd_ = -1;
};

// The folder a path names its file in ("." for a bare name).
std::string folder_of(const std::string& path);
