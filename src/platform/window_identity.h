// How the desktop knows the program's window: its class, which ties it to the installed desktop
// entry (its StartupWMClass), and its icon.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr const char* window_instance_name = "morli"; // WM_CLASS, the instance part
constexpr const char* window_class_name = "Morli";    // WM_CLASS, the class part

// Icons of several sizes laid out as the X11 property _NET_WM_ICON wants them: for each, its
// width, its height, then width x height pixels 0xAARRGGBB, row by row.
struct window_icon {
  const std::uint32_t* words;
  std::size_t count;
};

// The largest icon in the list no wider than max_size: its width and where its pixels start.
// False when there is none (or the list is malformed).
bool pick_icon(const window_icon& icon, int max_size, int* size, const std::uint32_t** pixels);

// A square icon as the lines of an XPM image (the format of the library's own window icon):
// the header, one line per distinct colour (alpha ignored: the icon is opaque), then the rows.
std::vector<std::string> icon_xpm_lines(int size, const std::uint32_t* pixels);

// Before the library starts, which makes its window then: the class, and the icon for desktops
// that read the older icon hint (the largest size up to 64 pixels). icon may be null.
void name_window(const window_icon* icon);

// Once the screen mode is set: the icon in every size, for today's desktops. Nothing without one.
void show_window_icon(const window_icon* icon);
