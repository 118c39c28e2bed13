// Brings the library up without a display, for tests that draw into memory bitmaps,
// use fonts or read and write configuration files.
#pragma once

#include <allegro.h>

#include <cerrno>
#include <cstdlib>

#include "frame/globals.h"

// Safe to call from every test; only the first call does anything. Under SYSTEM_NONE the
// timer and keyboard cannot be installed: tests feed keys through the seams instead.
inline void init_allegro_for_tests() {
  static const bool ready = [] {
    set_uformat(U_ASCII); // the game's 8-bit text: 0xF6 is a single character
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(8);
    if (!screen_buffer) screen_buffer = create_bitmap(640, 480);
    if (!gui_font) gui_font = font;
    if (!hud_font) hud_font = font;
    return true;
  }();
  (void)ready;
}
