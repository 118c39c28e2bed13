// The game's configuration files, kept safe: read into the library's configuration functions
// through a private copy, and written back whole by write-and-rename.
//
// The library writes a selected file in place (truncating it first) whenever another file is
// selected, when flushed and at exit, so a write cut short would leave "morli.cfg" empty and every
// high score gone. Here the library only ever works on a copy of the text in a scratch file of
// this process (in memory where /proc is there, else in the temporary folder or beside the file),
// so its own writes never reach the real file; all reads and writes still go through
// get_config_* / set_config_*. The store keeps its state where static initialisation can use it.
#pragma once

#include <cstddef>
#include <string>

// A limit far above anything the game writes (about 3200 lines, some 100 KB) that only an absurd
// file reaches: a longer file is neither read nor replaced.
constexpr std::size_t max_config_bytes = std::size_t(64) << 20;

// Selects the configuration held in the file for the library's configuration functions. A missing
// file selects an empty configuration. True when the file was read or is missing; false when
// something is there that cannot be read (a folder, a pipe, an unreadable or oversized file): then
// an empty configuration is selected and commit_config_file refuses to replace that file.
bool select_config_file(const char* file_name);

// Writes the selected configuration to the file, which must be the one last selected, so that the
// file holds either all of the old text or all of the new one whatever happens meanwhile (see
// replace_whole_file for a folder that takes no new file). True only when the new text is on the
// disk; when it is not, the reason is kept for take_config_save_error, unless `told` is false (a
// save the player need not hear of).
bool commit_config_file(const char* file_name, bool told = true);

// Why a commit failed (an errno value) since the last call, or 0 when none did: the first
// failure's reason, so a run of failed saves is told once.
int take_config_save_error();

// True once after select_config_file met this file over max_config_bytes.
bool take_config_too_large(const char* file_name);

// Selects a configuration given as text in the library's format, as select_config_file does with
// the text of a file. Lines are read as the library reads them; anything that is no section or
// entry is dropped. False (and an empty configuration selected) when the text is over the limits.
bool select_config_text(const char* text, std::size_t size);

// The selected configuration in the library's text format: entries outside any section first,
// then each section with its entries and a blank line.
std::string selected_config_text();
