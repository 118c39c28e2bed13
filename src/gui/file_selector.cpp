// The file selector: a path line, a scrolled list of a folder's entries, "Ok" and "Cancel".
#include "gui/file_selector.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <system_error>

#include "gui/basic_gadgets.h"
#include "gui/dialog.h"
#include "gui/menu.h"
#include "gui/menu_items.h"
#include "gui/menu_style.h"
#include "platform/directory.h"

namespace {

constexpr int list_rows = 16;
constexpr int list_width = 420; // pixels: some sixty characters of the game's font
constexpr int text_indent = 2;  // pixels between a list row's edge and its text
constexpr int list_border = 2;  // a frame line and a blank pixel around the rows
constexpr int path_most = 1023; // characters a typed path may hold
constexpr int ok_code = 1;
constexpr int part_gap = 4;
constexpr const char* parent_line = "../";

bool is_folder(const std::string& path) {
  folder_id id;
  return identify_folder(path.c_str(), &id);
}

bool ends_with_extension(const char* name, const char* extension) {
  if (!extension || !*extension) return true;
  const std::size_t n = std::strlen(name), e = std::strlen(extension);
  if (n < e + 2 || name[n - e - 1] != '.') return false; // a name, a dot and the extension
  for (std::size_t i = 0; i < e; ++i)
    if (std::tolower(static_cast<unsigned char>(name[n - e + i])) !=
        std::tolower(static_cast<unsigned char>(extension[i])))
      return false;
  return true;
}

bool is_root(const char* folder) {
  folder_id here, above;
  const std::string up = std::string(folder) + "/..";
  return identify_folder(folder, &here) && identify_folder(up.c_str(), &above) && here == above;
}

// The path line: Enter or Tab first offers the typed path to the selector, which lists it when
// it is a folder; otherwise Enter chooses (the line closes the dialog with ok_code) and Tab moves
// on as in any menu.
class path_line : public m_string {
public:
  std::function<bool()> on_go; // true when the typed path was a folder, now listed

  explicit path_line(int field_pixels)
      : m_string("Path: ", field_pixels, path_most, ok_code, nullptr) {}

  void set(const std::string& text) {
    length = static_cast<int>(std::min<std::size_t>(text.size(), std::size_t(max_len)));
    std::memcpy(buffer, text.data(), std::size_t(length));
    buffer[length] = '\0';
    redraw();
  }

  bool key(int ascii, int scancode) override {
    if ((scancode == KEY_ENTER || scancode == KEY_TAB) && on_go && on_go() &&
        scancode == KEY_ENTER)
      return true;
    return m_string::key(ascii, scancode);
  }

  // A path that fits follows the caption, with a caret while the line is in use; a longer one
  // shows its end, as any typed line does.
  void draw(BITMAP* bmp, int dx, int dy, int dw, int dh) override {
    const int left = dx + frame->inset_left + text_width(caption) + gap;
    const bool focused = has_flags(G_FOCUS);
    const int room = dx + dw - frame->inset_right - left;
    if (text_width(buffer) + (focused ? text_width("_") : 0) > room) {
      m_string::draw(bmp, dx, dy, dw, dh);
      return;
    }
    draw_frame(bmp, dx, dy, dw, dh);
    const int top = dy + frame->inset_top;
    textout_ex(bmp, item_font(), caption, dx + frame->inset_left, top, item_colour(), -1);
    textout_ex(bmp, item_font(), buffer, left, top, item_colour(), -1);
    if (focused)
      textout_ex(bmp, item_font(), "_", left + text_width(buffer), top, item_colour(), -1);
  }
};

// The folder's entries, a window of rows on them, one row selected. Up and Down at the ends leave
// the list for the line above or below, as in any menu.
class file_list : public m_menuet {
public:
  std::vector<std::string> lines;
  int selected = 0;
  int top = 0; // the first line shown
  std::function<void(const std::string&)> on_select; // the selection moved to this line
  std::function<void(const std::string&)> on_choose; // Enter on this line

  file_list() : m_menuet(0, nullptr) {}

  void set_lines(std::vector<std::string> new_lines, int select) {
    lines = std::move(new_lines);
    selected = select >= 0 && select < int(lines.size()) ? select : 0;
    top = 0;
    keep_selected_shown();
    redraw();
  }

  int row_height() const { return text_height(item_font()) + 1; }

  void measure() override {
    min_w = max_w = insets_w() + list_width;
    min_h = max_h = insets_h() + 2 * list_border + list_rows * row_height();
  }

  bool can_focus() override { return !lines.empty() && m_menuet::can_focus(); }

  void draw(BITMAP* bmp, int dx, int dy, int dw, int dh) override {
    draw_frame(bmp, dx, dy, dw, dh);
    const int inner = dw - insets_w();
    rect(bmp, dx + frame->inset_left, dy + frame->inset_top, dx + frame->inset_left + inner - 1,
         dy + dh - frame->inset_bottom - 1, style->disabled_colour);
    const int left = dx + frame->inset_left + list_border;
    const int row_w = inner - 2 * list_border;
    const int rh = row_height();
    for (int r = 0; r < list_rows && top + r < int(lines.size()); ++r) {
      const int y = dy + frame->inset_top + list_border + r * rh;
      int colour = style->normal_colour;
      // The selected row of the list in use: a dark bar under light text, whole glyphs.
      if (top + r == selected && has_flags(G_FOCUS)) {
        rectfill(bmp, left, y, left + row_w - 1, y + rh - 1, style->pressed_colour);
        colour = style->focus_colour;
      }
      textout_ex(bmp, item_font(), lines[std::size_t(top + r)].c_str(), left + text_indent, y + 1,
                 colour, -1);
    }
  }

  bool key(int ascii, int scancode) override {
    const int last = int(lines.size()) - 1;
    switch (scancode) {
      case KEY_UP: return selected > 0 && move_to(selected - 1);
      case KEY_DOWN: return selected < last && move_to(selected + 1);
      case KEY_PGUP: return move_to(std::max(0, selected - (list_rows - 1)));
      case KEY_PGDN: return move_to(std::min(last, selected + (list_rows - 1)));
      case KEY_HOME: return move_to(0);
      case KEY_END: return move_to(last);
      case KEY_ENTER:
        if (on_choose && selected <= last) on_choose(lines[std::size_t(selected)]);
        return true;
      default: return m_menuet::key(ascii, scancode);
    }
  }

private:
  void keep_selected_shown() {
    if (selected < top) top = selected;
    if (selected >= top + list_rows) top = selected - list_rows + 1;
  }

  bool move_to(int line) {
    if (line < 0 || line >= int(lines.size())) return true;
    selected = line;
    keep_selected_shown();
    if (on_select) on_select(lines[std::size_t(selected)]);
    redraw();
    return true;
  }
};

std::string working_folder() {
  std::error_code error;
  std::string here = std::filesystem::current_path(error).string();
  if (error || here.empty()) here = "/";
  if (here.back() != '/') here += '/';
  return here;
}

}  // namespace

std::vector<std::string> file_selector_lines(const char* folder, const char* extension) {
  std::vector<std::string> folders, files;
  directory_listing* listing = open_directory(folder);
  if (!listing) return {};
  directory_entry entry;
  while (read_directory(listing, &entry)) {
    if (entry.name[0] == '.') continue; // hidden, and the folder itself and its parent
    if (entry.kind == entry_kind::folder)
      folders.push_back(std::string(entry.name) + "/");
    else if (entry.kind == entry_kind::file && ends_with_extension(entry.name, extension))
      files.emplace_back(entry.name);
  }
  close_directory(listing);
  std::sort(folders.begin(), folders.end());
  std::sort(files.begin(), files.end());
  std::vector<std::string> lines;
  if (!is_root(folder)) lines.emplace_back(parent_line);
  lines.insert(lines.end(), folders.begin(), folders.end());
  lines.insert(lines.end(), files.begin(), files.end());
  return lines;
}

std::string resolved_path(const std::string& from, const std::string& typed) {
  std::string path = typed;
  const char* home = std::getenv("HOME");
  if ((path == "~" || path.rfind("~/", 0) == 0) && home && *home) path = home + path.substr(1);
  if (path.empty() || path[0] != '/') path = from + (from.empty() || from.back() != '/' ? "/" : "") + path;

  std::vector<std::string> parts;
  bool folder_meant = path.back() == '/';
  std::size_t at = 0;
  while (at <= path.size()) {
    std::size_t end = path.find('/', at);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(at, end - at);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    if (end == path.size()) folder_meant = folder_meant || part == "." || part == "..";
    at = end + 1;
  }
  std::string out;
  for (const std::string& part : parts) out += "/" + part;
  if (out.empty()) return "/";
  if (folder_meant || is_folder(out)) out += '/';
  return out;
}

bool select_file(const char* title, const char* extension, char* path, int size) {
  if (!path || size <= 0) return false;
  std::string folder = working_folder();
  std::string first_name;
  if (path[0]) {
    const std::string start = resolved_path(folder, path);
    const std::size_t slash = start.rfind('/');
    folder = start.substr(0, slash + 1);
    first_name = start.substr(slash + 1);
  }

  m_menu* menu = new m_menu();
  const int caption_width = text_length(default_style.font ? default_style.font : font, "Path: ");
  auto* line = new path_line(list_width - caption_width - 2);
  auto* list = new file_list();
  menu->add(new m_label(title, &highlight_style));
  menu->add(new g_spacer(0, part_gap));
  menu->add(line);
  menu->add(new g_spacer(0, part_gap));
  menu->add(list);
  menu->add(new g_spacer(0, part_gap));
  menu->add(new m_text("Ok", ok_code, nullptr));
  menu->add(new m_text("Cancel", DIALOG_ESCAPE, nullptr));
  menu->centre_for_keyboard();
  menu->first_focus = line;

  // Lists a folder and shows it on the path line, with the named entry selected if it is there.
  auto list_folder = [&](const std::string& new_folder, const std::string& name) {
    folder = new_folder;
    std::vector<std::string> lines = file_selector_lines(folder.c_str(), extension);
    const auto found = std::find(lines.begin(), lines.end(), name);
    const int select = !name.empty() && found != lines.end() ? int(found - lines.begin()) : 0;
    list->set_lines(std::move(lines), select);
    line->set(folder + name);
  };
  // The typed path, when it is a folder, is listed; anything else stays on the line.
  auto list_typed_folder = [&]() {
    const std::string typed = resolved_path(folder, line->buffer);
    if (typed.back() != '/' || !is_folder(typed)) return false;
    list_folder(typed, "");
    return true;
  };
  line->on_go = list_typed_folder;
  list->on_select = [&](const std::string& entry) {
    line->set(entry == parent_line ? resolved_path(folder, "..") : folder + entry);
  };
  list->on_choose = [&](const std::string& entry) {
    if (entry.back() == '/') {
      list_folder(resolved_path(folder, entry), "");
      return;
    }
    line->set(folder + entry);
    list->close(ok_code);
  };
  list_folder(folder, first_name);

  bool chosen = false;
  for (;;) {
    const int code = do_dialog(menu, 0, 0);
    if (code != ok_code) break;
    if (list_typed_folder()) { // "Ok" on a folder opens it
      menu->first_focus = list->can_focus() ? static_cast<g_gadget*>(list) : line;
      continue;
    }
    const std::string choice = resolved_path(folder, line->buffer);
    if (int(choice.size()) < size) {
      std::memcpy(path, choice.c_str(), choice.size() + 1);
      chosen = true;
    }
    break;
  }
  delete menu;
  return chosen;
}
