// Pictures for skinned frames: found under several extensions and converted for the screen.
#pragma once

#include <allegro.h>

// Loads base_name plus the first of ".png", ".tga", ".pcx", ".lbm", ".bmp" that loads, in the
// colour depth set for new bitmaps; the file's own palette is thrown away. Null when none
// loads or the name is too long. The caller owns the bitmap.
BITMAP* load_image(const char* base_name);

// load_image in the screen's colour depth. On an 8-bit screen the picture is read at 15 bits
// and every pixel is mapped to the nearest colour of the current palette. Without a screen
// (tests, or before a mode is set) the colour depth for new bitmaps stands in for the screen's.
BITMAP* load_image_for_screen(const char* base_name);
