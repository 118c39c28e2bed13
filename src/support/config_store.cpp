// The game's configuration files: the library works on a private copy, written back by rename.
#include "support/config_store.h"

#include <allegro.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/whole_file.h"
#include "support/test_seams.h"

namespace {

// Everything the store keeps between calls. Reached only through store(), so a static object
// of another file that loads settings while the program starts finds it ready.
struct store_state {
  // The library's current configuration file is always `scratch` (while the store has selected
  // anything and a scratch file could be made): its writes land there, never in "morli.cfg".
  scratch_file scratch;
  scratch_file check_file; // where a text the library wrote is read back to check it is whole
  bool cleanup_registered = false;

  // The file whose text is selected now, and whether it may be replaced: only a file that was
  // read whole (or was not there) is ever written over, so nothing unread is lost. When it may
  // not, selected_error says why.
  std::string selected_file;
  bool selected_file_replaceable = false;
  int selected_error = 0;

  int unreported_save_error = 0; // the first failed commit since it was last asked for
  std::string unreported_too_large; // the last file met over the size limit
};

store_state& store() {
  static store_state state;
  return state;
}

// What the library writes may be longer than what it read (it puts spaces around every "=").
constexpr std::size_t max_written_bytes = 4 * max_config_bytes;

// At exit the library writes a changed configuration to its file: it is let go of first, so no
// scratch file is written again after it is removed.
void remove_scratch_files() {
  store_state& s = store();
  if (s.scratch.fd >= 0 || s.check_file.fd >= 0) set_config_data("", 0);
  close_scratch_file(s.scratch);
  close_scratch_file(s.check_file);
}

// Opens a scratch file, beside the selected file if nowhere else. Any on the disk goes at exit.
io_result open_scratch(scratch_file& file) {
  store_state& s = store();
  const io_result opened = open_scratch_file(file, s.selected_file.c_str());
  if (!opened) return opened;
  if (file.on_disk && !s.cleanup_registered) s.cleanup_registered = std::atexit(remove_scratch_files) == 0;
  return io_done();
}

constexpr const char* spaces = " \t\v\f\r";

bool section_header(const std::string& line) {
  std::string::size_type first = line.find_first_not_of(spaces);
  return first != std::string::npos && line[first] == '[';
}

// Length of the well-formed UTF-8 sequence at text[at], or 0 when there is none. Overlong forms,
// surrogates and code points past U+10FFFF count as none: the library would decode some of them
// to other characters, one (C0 80) even to the end of the string.
std::size_t utf8_length(const std::string& text, std::size_t at) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t n = lead >= 0xc2 && lead <= 0xdf ? 2 : lead >= 0xe0 && lead <= 0xef ? 3
                  : lead >= 0xf0 && lead <= 0xf4 ? 4 : 0;
  if (n == 0 || at + n > text.size()) return 0;
  unsigned char low = 0x80, high = 0xbf; // the range of the second byte
  if (lead == 0xe0) low = 0xa0;
  if (lead == 0xed) high = 0x9f;
  if (lead == 0xf0) low = 0x90;
  if (lead == 0xf4) high = 0x8f;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < n; ++i)
    if ((byte(i) & 0xc0) != 0x80) return 0;
  return n;
}

// The library decodes a file from UTF-8 and encodes what it writes, so a byte that is not part of
// a well-formed sequence would come back as another character (or swallow its neighbours), and a
// section or name would change with every save. Such a byte is taken as the 8-bit character the
// game itself uses (0xF6 is "ö"), so a name typed into the file in that encoding stays readable.
void make_utf8(std::string& line, std::string& scratch_line) {
  scratch_line.clear();
  for (std::size_t at = 0; at < line.size();) {
    std::size_t n = utf8_length(line, at);
    if (n == 0) {
      unsigned char byte = static_cast<unsigned char>(line[at]);
      scratch_line += static_cast<char>(0xc0 | byte >> 6);
      scratch_line += static_cast<char>(0x80 | (byte & 0x3f));
      n = 1;
    } else {
      scratch_line.append(line, at, n);
    }
    at += n;
  }
  line.swap(scratch_line);
}

// A section line as the library reads it: its name is the first word, up to a space or "=".
// The library writes anything after that word straight behind the name, which would make a
// different name when read again, and the section with all its keys would be lost.
void keep_section_name_only(std::string& line) {
  std::string::size_type first = line.find_first_not_of(spaces);
  std::string::size_type end = line.find_first_of(std::string(spaces) + "=", first);
  line = line.substr(first, end == std::string::npos ? std::string::npos : end - first);
}

// Where the line that starts at text[at] ends, and how many bytes its line break takes. The
// library ends a line at a carriage return or a line feed, and one of the other kind right behind
// belongs to the same break ("\r\n" and "\n\r" are one break, "\n\n" and "\r\r" two).
std::size_t line_end(const char* text, std::size_t size, std::size_t at, std::size_t& break_size) {
  std::size_t end = at;
  while (end < size && text[end] != '\n' && text[end] != '\r') ++end;
  break_size = end == size ? 0 : end + 1 < size && (text[end + 1] == '\n' || text[end + 1] == '\r')
                                         && text[end + 1] != text[end] ? 2 : 1;
  return end;
}

// The text with the library's lines, each ended by one line feed, every section line cut to its
// name, and an empty line before every section that lacks one, as the library itself writes new
// sections and lines. The library adds a new key after the last non-empty line that follows its
// section's header (a line of spaces is not empty to it), so without the empty line the key would
// go into the next section and be lost.
std::string with_sections_apart(const char* text, std::size_t size) {
  std::string out;
  out.reserve(size + size / 8);
  std::string line, previous, recoded;
  std::size_t at = 0;
  while (at < size) {
    std::size_t break_size = 0;
    std::size_t end = line_end(text, size, at, break_size);
    line.assign(text + at, end - at);
    // The library reads a line as a C string: nothing after a zero byte counts, and it must not
    // reach the library's writer and reader in different ways.
    std::string::size_type zero = line.find('\0');
    if (zero != std::string::npos) line.resize(zero);
    make_utf8(line, recoded);
    if (section_header(line)) {
      keep_section_name_only(line);
      if (at > 0 && !previous.empty()) out += '\n';
    }
    out += line;
    out += '\n'; // every line ends, as the library writes them
    previous.swap(line);
    at = end + break_size;
  }
  return out;
}

// Hands the text to the library as the content of the scratch file. Without one (no /proc and
// no folder that takes a file) the library gets the text as data: readable, but then nothing can
// be committed; the result says why.
io_result hand_to_library(const std::string& text) {
  store_state& s = store();
  set_config_data("", 0); // let go of the scratch file before its content changes
  io_result stored = open_scratch(s.scratch);
  if (stored) stored = set_scratch_text(s.scratch, text);
  if (stored) {
    set_config_file(s.scratch.path);
    return stored;
  }
  set_config_data(text.data(), static_cast<int>(text.size()));
  return stored;
}

// How many sections and entries the library holds now.
std::size_t count_entries() {
  const char** names = nullptr;
  const char** sections = nullptr;
  std::size_t count = static_cast<std::size_t>(list_config_entries(nullptr, &names));
  int section_count = list_config_sections(&sections);
  count += static_cast<std::size_t>(section_count);
  for (int s = 0; s < section_count; ++s)
    count += static_cast<std::size_t>(list_config_entries(sections[s], &names));
  free_config_entries(&names);
  free_config_entries(&sections);
  return count;
}

// The library does not report its write errors, so its text is checked before it goes to the
// disk: a write cut short ends without its last line break or reads back as fewer entries.
bool library_text_is_whole(const std::string& text) {
  if (text.empty()) return count_entries() == 0;
  if (text.back() != '\n') return false;
  std::size_t held = count_entries();
  // Read back as a file, as the library reads files (it decodes them from UTF-8; data it takes
  // as it is), in a second scratch file so the selected configuration stays untouched.
  scratch_file& check_file = store().check_file;
  if (!open_scratch(check_file) || !set_scratch_text(check_file, text)) return false;
  push_config_state();
  set_config_file(check_file.path);
  std::size_t read_back = count_entries();
  pop_config_state();
  set_scratch_text(check_file, std::string()); // no second copy of a large file is kept
  return read_back == held;
}

// The library's current text, written into the scratch file and checked to be whole; the
// result says why there is no such text.
io_result library_text(std::string& text) {
  const scratch_file& scratch = store().scratch;
  if (scratch.fd < 0) return io_failed(store().selected_error, "no scratch file");
  flush_config_file();
  // Too long: the library wrote more than any text it could have read.
  const io_result read = get_scratch_text(scratch, max_written_bytes, text);
  if (!read) return read;
  if (!library_text_is_whole(text)) return io_failed(EIO, "the library's text is cut short");
  return io_done();
}

// Hands the text to the library, read as the library reads it. False (and an empty
// configuration selected) when it is over the limit. selected_error says why the text could not
// be committed, or 0 when it can.
bool select_text(const char* text, std::size_t size) {
  store_state& s = store();
  s.selected_error = 0;
  if (!text || size > max_config_bytes) {
    hand_to_library(std::string());
    s.selected_error = EFBIG;
    return false;
  }
  s.selected_error = hand_to_library(with_sections_apart(text, size)).error;
  return true;
}

// Why a file read that way cannot be replaced, as the system would say it; `error` is what the
// system said when it was unreadable.
int read_error(file_read_result result, int error, const char* file_name) {
  struct stat info;
  switch (result) {
    case file_read_result::too_large: return EFBIG;
    case file_read_result::not_a_file:
      return stat(file_name, &info) == 0 && S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    case file_read_result::unreadable: return error ? error : EIO;
    default: return 0;
  }
}

} // namespace

bool select_config_text(const char* text, std::size_t size) {
  store().selected_file.clear();
  store().selected_file_replaceable = false;
  return select_text(text, size);
}

std::string selected_config_text() {
  std::string text;
  if (!library_text(text)) text.clear();
  return text;
}

bool select_config_file(const char* file_name) {
  if (const config_file_watch watch = support_seams().config_selected) watch(file_name);
  store_state& s = store();
  std::string text;
  int why = 0;
  file_read_result result = read_whole_file(file_name, max_config_bytes, text, &why);
  int error = read_error(result, why, file_name);
  if (result == file_read_result::too_large) s.unreported_too_large = file_name;
  // Named first: a scratch file that can go nowhere else goes beside this file.
  s.selected_file = file_name ? file_name : "";
  s.selected_file_replaceable = false;
  if (error) {
    select_text("", 0);
    s.selected_error = error;
    return false;
  }
  if (!select_text(text.data(), text.size())) return false;
  s.selected_file_replaceable = s.selected_error == 0;
  return true;
}

bool commit_config_file(const char* file_name, bool told) {
  if (const config_file_watch watch = support_seams().config_committed) watch(file_name);
  store_state& s = store();
  if (!file_name || s.selected_file != file_name) return false;
  std::string text;
  io_result saved = io_failed(s.selected_error, "not replaceable");
  if (s.selected_file_replaceable) {
    saved = library_text(text);
    if (saved) saved = replace_whole_file(file_name, text);
  }
  if (!saved && told && s.unreported_save_error == 0) s.unreported_save_error = saved.error;
  return saved.ok();
}

int take_config_save_error() {
  int error = store().unreported_save_error;
  store().unreported_save_error = 0;
  return error;
}

bool take_config_too_large(const char* file_name) {
  store_state& s = store();
  if (!file_name || s.unreported_too_large != file_name) return false;
  s.unreported_too_large.clear();
  return true;
}
