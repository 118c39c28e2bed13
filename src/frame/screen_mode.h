// Choosing the 640x480 screen mode, with the automatic driver as the fallback.
#pragma once

constexpr int screen_width = 640;
constexpr int screen_height = 480;

// The library's set_gfx_mode, or a stand-in for tests.
using set_mode_fn = int (*)(int card, int w, int h, int virtual_w, int virtual_h);

// Asks for a window or the full screen, then for whatever the automatic driver offers.
// True when one of them was set.
bool open_screen(bool windowed, set_mode_fn set_mode);
