// The 640x480 picture made bigger by a whole number, sharp as on the screen: every pixel a
// square of scale x scale, as palette indices (GIF) or as 32-bit colours (video). Writes only
// into the caller's memory: nothing is allocated per frame.
#pragma once

#include <allegro.h>

#include <cstdint>

// Each of the palette's 256 colours as 0x00RRGGBB, its 6-bit parts widened as the library widens
// them for the screen.
void palette_colours(const RGB* palette, std::uint32_t out[256]);

// The 8-bit picture's indices, each pixel repeated scale x scale, into out: rows of
// picture->w * scale bytes, picture->h * scale of them.
void scale_indices(const BITMAP* picture, int scale, std::uint8_t* out);

// The same with each index looked up in `colours` (palette_colours): rows of `stride` 32-bit
// pixels (at least picture->w * scale), in memory B, G, R, 0 on this machine's byte order.
void scale_colours(const BITMAP* picture, const std::uint32_t colours[256], int scale,
                   std::uint32_t* out, int stride);

// A palette's colours in BT.709 Y'CbCr of limited range (16-235, 16-240), as video carries them.
struct palette_yuv {
  std::uint8_t y[256], u[256], v[256];
};
void palette_to_yuv(const std::uint32_t colours[256], palette_yuv& out);

// The scaled indices (scale_indices, `width` x `height`, both even) as planar 4:2:0: Y for every
// pixel, U and V for every 2x2 square its four pixels' mean (rounded).
void indices_to_yuv420(const std::uint8_t* indices, int width, int height, const palette_yuv& p,
                       std::uint8_t* y, int y_stride, std::uint8_t* u, int u_stride,
                       std::uint8_t* v, int v_stride);

// The picture at scale 2 straight into planar 4:2:0: each pixel a 2x2 square of its Y, and its U
// and V once (the mean of four equal values). The same as scale_indices then indices_to_yuv420,
// without the scaled indices in between.
void picture_to_yuv420_at_2(const BITMAP* picture, const palette_yuv& p, std::uint8_t* y,
                            int y_stride, std::uint8_t* u, int u_stride, std::uint8_t* v,
                            int v_stride);
