// The antialiased palette-ramp line (two pixels wide, intensity split between neighbours).
#pragma once

#include <allegro.h>

// Draws from (x0, y0) to (x1, y1) into bmp with palette indices base .. base + shade, through
// the bitmap's own putpixel/hline/vline, so the current drawing mode (translucent in the game)
// merges overlapping pixels. The bitmap's clip flag is the same afterwards.
void aaline(BITMAP* bmp, int x0, int y0, int x1, int y1, int base, int shade);
