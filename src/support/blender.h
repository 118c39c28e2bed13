// The fixed three-quarter blender that skinned frames install for translucent drawing.
#pragma once

// Blend functions in the library's BLENDER_FUNC shape: x is the colour being drawn, y the
// colour already there, n (the library's alpha) is ignored. Each channel of the result is
// about three quarters of x and one quarter of y; no channel carries into its neighbour.
unsigned long quarter_blend15(unsigned long x, unsigned long y, unsigned long n);
unsigned long quarter_blend16(unsigned long x, unsigned long y, unsigned long n);
unsigned long quarter_blend24(unsigned long x, unsigned long y, unsigned long n); // 24 and 32 bits

// Installs the three functions above for every colour depth (set_blender_mode), r, g, b
// passed on unchanged and alpha 0.
void set_quarter_blender(int r, int g, int b);
