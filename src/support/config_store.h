// The game's configuration files, kept safe: read into the library's configuration functions as
// data, and written back whole by write-and-rename, never in place.
//
// The library writes a selected file in place (truncating it first) whenever another file is
// selected, when flushed and at exit, so a write cut short would leave "morli.cfg" empty and every
// high score gone. Here the library only ever works on a copy of the text in a file held in memory
// (or, without one, on the text as data), so its own writes never reach the disk; all reads and
// writes still go through get_config_* / set_config_*.
#pragma once

#include <cstddef>
#include <string>

// Limits far above anything the game writes (about 3200 lines, some 100 KB): a longer file is
// treated as not the game's and is neither read nor replaced.
constexpr std::size_t max_config_bytes = 1u << 20;
constexpr std::size_t max_config_lines = 16384;

// Selects the configuration held in the file for the library's configuration functions. A missing
// file selects an empty configuration. True when the file was read or is missing; false when
// something is there that cannot be read (a folder, a pipe, an unreadable or oversized file): then
// an empty configuration is selected and commit_config_file refuses to replace that file.
bool select_config_file(const char* file_name);

// Writes the selected configuration to the file, which must be the one last selected, so that the
// file holds either all of the old text or all of the new one whatever happens meanwhile. True
// only when the new text is on the disk.
bool commit_config_file(const char* file_name);

// Selects a configuration given as text in the library's format, as select_config_file does with
// the text of a file. Lines are read as the library reads them; anything that is no section or
// entry is dropped. False (and an empty configuration selected) when the text is over the limits.
bool select_config_text(const char* text, std::size_t size);

// The selected configuration in the library's text format: entries outside any section first,
// then each section with its entries and a blank line.
std::string selected_config_text();
