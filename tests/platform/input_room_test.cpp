// Only platform/ reads the library's keyboard, mouse and joystick: every other file of src/ gets
// its input from the frames (platform/input_frame.h). Read from the source tree, comments and
// quoted text left out.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The library's input state and the calls that read or empty it, and the platform's own doors
// to them, which only the frames may use.
const std::set<std::string> reads = {
    "key", "key_shifts", "keypressed", "readkey", "ureadkey", "clear_keybuf", "poll_keyboard",
    "keyboard_needs_poll", "keyboard_callback", "keyboard_ucallback",
    "keyboard_lowlevel_callback", "simulate_keypress", "simulate_ukeypress", "mouse_b",
    "mouse_x", "mouse_y", "mouse_z", "mouse_w", "mouse_pos", "poll_mouse", "mouse_needs_poll",
    "mouse_callback", "get_mouse_mickeys", "joy", "num_joysticks", "poll_joystick",
    "library_key_held", "take_library_key_reports", "forget_library_key_reports",
    "library_input"};
// `key` and `joy` are the library's arrays only when indexed, and not where a name is declared.
const std::set<std::string> indexed_only = {"key", "joy"};
const std::set<std::string> type_words = {"char", "int", "bool", "unsigned", "short", "long"};

// The text with comments, quoted strings and character literals blanked (lines kept).
std::string code_only(const std::string& text) {
  std::string out = text;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto blank_until = [&](std::size_t end) {
      for (; i < end && i < out.size(); ++i)
        if (out[i] != '\n') out[i] = ' ';
      --i;
    };
    if (out.compare(i, 2, "//") == 0) {
      blank_until(out.find('\n', i));
    } else if (out.compare(i, 2, "/*") == 0) {
      const std::size_t end = out.find("*/", i + 2);
      blank_until(end == std::string::npos ? out.size() : end + 2);
    } else if (out[i] == '"' || out[i] == '\'') {
      const char quote = out[i];
      std::size_t j = i + 1;
      while (j < out.size() && out[j] != quote && out[j] != '\n') j += out[j] == '\\' ? 2 : 1;
      blank_until(j + 1);
    }
  }
  return out;
}

bool word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// "line: word" for every read of the library's input in the text.
std::vector<std::string> input_reads(const std::string& text) {
  const std::string code = code_only(text);
  std::vector<std::string> found;
  std::string previous_word;
  int line = 1;
  for (std::size_t i = 0; i < code.size();) {
    if (code[i] == '\n') ++line;
    if (!word_char(code[i]) || (i > 0 && word_char(code[i - 1]))) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < code.size() && word_char(code[end])) ++end;
    const std::string word = code.substr(i, end - i);
    std::size_t before = i;
    while (before > 0 && code[before - 1] == ' ') --before;
    const bool member = before > 0 && (code[before - 1] == '.' || code[before - 1] == '>' ||
                                       (before > 1 && code.compare(before - 2, 2, "::") == 0));
    std::size_t after = end;
    while (after < code.size() && code[after] == ' ') ++after;
    const bool indexed = after < code.size() && code[after] == '[';
    const bool declared = type_words.count(previous_word) > 0;
    if (reads.count(word) && !member && !declared && (indexed || !indexed_only.count(word)))
      found.push_back(std::to_string(line) + ": " + word);
    previous_word = word;
    i = end;
  }
  return found;
}

// The checker itself: what it must find, and what it must let be.
TEST(input_room, the_check_finds_reads_and_only_reads) {
  const struct {
    const char* code;
    std::vector<std::string> found;
  } cases[] = {
      {"if (key[KEY_ESC]) quit();", {"1: key"}},
      {"while (keypressed()) readkey();", {"1: keypressed", "1: readkey"}},
      {"int b = mouse_b;\nx = mouse_x;", {"1: mouse_b", "2: mouse_x"}},
      {"poll_joystick(); p = joy[0].stick[0].axis[0].pos;", {"1: poll_joystick", "1: joy"}},
      {"bool held = library_key_held(code);", {"1: library_key_held"}},
      {"char key[config_name_size];", {}},
      {"e.key[0] = s->key[1]; h.mouse_b; ns::num_joysticks;", {}},
      {"// key[KEY_A] and mouse_b in a comment\n/* readkey() */", {}},
      {"puts(\"key[KEY_A] mouse_b\"); c = '\\'';", {}},
      {"int key_down = KEY_DOWN; const char* key = name; my_mouse_b();", {}},
      {"in.mouse_buttons; frame.key_down(KEY_ESC);", {}},
      {"int b = held ? mouse_b : 0;", {"1: mouse_b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(input_reads(c.code), c.found) << c.code;
}

TEST(input_room, nothing_outside_platform_reads_the_librarys_keys_mouse_or_joystick) {
  namespace fs = std::filesystem;
  const fs::path src(MORLI_SOURCE_DIR);
  int files = 0;
  std::vector<std::string> found;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(src)) {
    const std::string ext = e.path().extension().string();
    if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string name = fs::relative(e.path(), src).generic_string();
    if (name.rfind("platform/", 0) == 0) continue;
    std::ifstream in(e.path());
    std::stringstream text;
    text << in.rdbuf();
    for (const std::string& read : input_reads(text.str())) found.push_back(name + ":" + read);
    ++files;
  }
  EXPECT_GT(files, 150) << "the walk found the sources";
  EXPECT_EQ(found, std::vector<std::string>{});
}

}  // namespace
