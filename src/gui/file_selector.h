// The file selector: a menu like every other of the game, worked with the keyboard. A path line
// to type into, the entries of the folder it names to walk, "Ok" and "Cancel".
#pragma once

#include <string>
#include <vector>

// The lines listed for a folder, in the order shown: ".." (not at the root), the subfolders with
// a slash after their names, then the files whose names end in "." + extension in any case
// (every file when the extension is null or empty). Names beginning with "." are left out; each
// group in byte order. Empty when the folder cannot be read.
std::vector<std::string> file_selector_lines(const char* folder, const char* extension);

// What a typed path means, seen from the folder `from` (which ends in '/'): a relative path is
// taken from there, a leading "~" is the home folder, "." and ".." are followed (never above the
// root). A path that ends in '/' or names a folder comes back ending in '/'.
std::string resolved_path(const std::string& from, const std::string& typed);

// Runs the selector under `title`, listing the folder of `path` (the working folder when it is
// empty). Enter or Tab on the path line lists the folder typed there; Enter on a listed folder
// enters it, on a file (or on the path line, or "Ok", when it names no folder) chooses it. True
// with the chosen path in `path` (size bytes with the terminator); false for "Cancel", Escape or
// a close request.
bool select_file(const char* title, const char* extension, char* path, int size);
