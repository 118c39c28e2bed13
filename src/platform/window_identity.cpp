// The window's class and icon on X11: the class and the old-style icon are handed to the library
// before it makes its window; the icon property is set on the window once it exists.
#include "platform/window_identity.h"

#include <allegro.h>
#include <xalleg.h>
#include <X11/Xatom.h>

#include <cstdio>
#include <map>

#include "platform/x_lock.h"

// The library's window icon, in XPM form; set before it makes its window.
extern "C" void* allegro_icon;

namespace {

constexpr int hint_icon_largest = 64; // the older hint carries one icon, usually drawn small
// Two characters per pixel from this alphabet name up to 4096 colours.
constexpr char xpm_alphabet[] =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.#";
constexpr int xpm_alphabet_size = sizeof xpm_alphabet - 1;

std::string xpm_code(int index) {
  return {xpm_alphabet[index / xpm_alphabet_size % xpm_alphabet_size],
          xpm_alphabet[index % xpm_alphabet_size]};
}

}  // namespace

bool pick_icon(const window_icon& icon, int max_size, int* size, const std::uint32_t** pixels) {
  bool found = false;
  for (std::size_t at = 0; at + 2 <= icon.count;) {
    const std::uint32_t w = icon.words[at], h = icon.words[at + 1];
    const std::size_t area = std::size_t(w) * h;
    if (w == 0 || w != h || area > icon.count - at - 2) return false; // square icons only
    if (int(w) <= max_size && (!found || int(w) > *size)) {
      *size = int(w);
      *pixels = icon.words + at + 2;
      found = true;
    }
    at += 2 + area;
  }
  return found;
}

std::vector<std::string> icon_xpm_lines(int size, const std::uint32_t* pixels) {
  std::vector<std::string> lines;
  if (size <= 0 || !pixels) return lines;
  std::map<std::uint32_t, int> colours; // RGB, alpha dropped -> index
  const int area = size * size;
  for (int i = 0; i < area; ++i) colours.emplace(pixels[i] & 0xFFFFFFu, 0);
  int next = 0;
  for (auto& c : colours) c.second = next++;
  if (next > xpm_alphabet_size * xpm_alphabet_size) return lines;

  char header[64];
  std::snprintf(header, sizeof header, "%d %d %d 2", size, size, next);
  lines.emplace_back(header);
  for (const auto& c : colours) {
    char line[32];
    std::snprintf(line, sizeof line, "%s c #%06X", xpm_code(c.second).c_str(),
                  static_cast<unsigned>(c.first));
    lines.emplace_back(line);
  }
  for (int y = 0; y < size; ++y) {
    std::string row;
    row.reserve(std::size_t(size) * 2);
    for (int x = 0; x < size; ++x) row += xpm_code(colours[pixels[y * size + x] & 0xFFFFFFu]);
    lines.push_back(std::move(row));
  }
  return lines;
}

void name_window(const window_icon* icon) {
  xwin_set_window_name(window_instance_name, window_class_name);
  int size = 0;
  const std::uint32_t* pixels = nullptr;
  if (!icon || !pick_icon(*icon, hint_icon_largest, &size, &pixels)) return;
  // Kept for the program's life: the library reads the icon whenever it makes a window.
  static std::vector<std::string> lines;
  static std::vector<const char*> text;
  lines = icon_xpm_lines(size, pixels);
  text.clear();
  for (const std::string& l : lines) text.push_back(l.c_str());
  if (!text.empty()) allegro_icon = const_cast<const char**>(text.data());
}

void show_window_icon(const window_icon* icon) {
  if (!icon || icon->count == 0 || !_xwin.display) return;
  // The property holds C longs, whatever their width.
  std::vector<long> words(icon->words, icon->words + icon->count);
  const x_lock lock;
  const Atom property = XInternAtom(_xwin.display, "_NET_WM_ICON", False);
  for (Window w : {_xwin.wm_window, _xwin.window}) {
    if (w == None) continue;
    XChangeProperty(_xwin.display, w, property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(words.data()), int(words.size()));
  }
  XFlush(_xwin.display);
}
