// Whole small files on this platform: read one at once, replace one so that it is never half written.
#pragma once

#include <cstddef>
#include <string>

#include "platform/io_result.h"

enum class file_read_result {
  read,        // the whole file is in the text
  missing,     // nothing at that path (a link to nothing counts as nothing)
  not_a_file,  // a folder, a pipe, a device, ...: never opened
  too_large,   // longer than the limit given
  unreadable,  // there, but could not be read
};

// Why the file at path cannot be read: 0 when it is a regular file that opens for reading (it is
// closed again at once), else an errno value: ENOENT (nothing there), EACCES (not allowed),
// EISDIR (a folder, or anything else that is no regular file), or whatever opening it said.
int file_read_error(const char* path);

// Reads the regular file at path into text, at most max_bytes long. Never blocks on a pipe.
// When it is unreadable and `why` is given, *why is the errno value that said so.
file_read_result read_whole_file(const char* path, std::size_t max_bytes, std::string& text,
                                 int* why = nullptr);

// What a link at the path of a replaced file means.
enum class link_at_path {
  follow,  // the file it names is replaced, in that file's folder ("morli.cfg")
  replace, // the link itself gives way to the new file; what it names stays untouched
};

// Makes the file at path hold exactly text: writes a new file in the same folder, forces it to
// the disk, renames it over the old one and forces the folder. A link at path is followed (the
// file it names is replaced, the new file made beside that one) or, with link_at_path::replace,
// replaced itself by the new file, made beside the link. Done only when all of that worked;
// otherwise the result says why and the old file (or its absence) is untouched and no new file
// is left behind, unless the process dies mid-way, which can leave a stray "<name>.new-<pid>"
// beside it but never a damaged file at path.
// A file without write permission is never replaced (EACCES), whoever runs the program. Where the
// folder takes no new file (EACCES or EPERM for the new file) but the file itself is there (no
// link) and may be written, the file is written in place instead: its new end first, then the
// rest over the old text. A write that fails (a full disk, a size limit) leaves the old text, put
// back if need be; only the process dying in the middle of that write can leave the file damaged.
io_result replace_whole_file(const char* path, const std::string& text,
                             link_at_path links = link_at_path::follow);

// A file with a path that other code can open, read and write like any file, and that this
// process alone uses: one in memory ("/proc/self/fd/N") where /proc is there, else a new file in
// $TMPDIR, in /tmp or beside a given file, whichever can be made. Used to let the library write
// a configuration somewhere harmless. Constant-initialised: usable from static initialisation.
struct scratch_file {
  int fd = -1;
  bool on_disk = false;
  char path[4096] = {};
};

// Opens the file unless it is open; fails (saying why) when no kind of file could be made.
io_result open_scratch_file(scratch_file& file, const char* beside);
// Closes the file and removes it from the disk if it is there.
void close_scratch_file(scratch_file& file);
// Replaces the whole content. Fails when the file is not open or the text could not be stored.
io_result set_scratch_text(const scratch_file& file, const std::string& text);
// The whole content, at most max_bytes; fails when it could not be read, or with EFBIG when it
// is longer.
io_result get_scratch_text(const scratch_file& file, std::size_t max_bytes, std::string& text);
