// Whole small files on this platform: read one at once, replace one so that it is never half written.
#pragma once

#include <cstddef>
#include <string>

enum class file_read_result {
  read,        // the whole file is in the text
  missing,     // nothing at that path (a link to nothing counts as nothing)
  not_a_file,  // a folder, a pipe, a device, ...: never opened
  too_large,   // longer than the limit given
  unreadable,  // there, but could not be read
};

// Reads the regular file at path into text, at most max_bytes long. Never blocks on a pipe.
file_read_result read_whole_file(const char* path, std::size_t max_bytes, std::string& text);

// Makes the file at path hold exactly text: writes a new file in the same folder, forces it to
// the disk, renames it over the old one and forces the folder. A link at path is followed, so the
// file it names is replaced. True only when all of that worked; otherwise the old file (or its
// absence) is untouched and no new file is left behind, unless the process dies mid-way, which
// can leave a stray "<name>.new-<pid>" beside it but never a damaged file at path.
bool replace_whole_file(const char* path, const std::string& text);
