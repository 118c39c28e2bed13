// The picture scaled by the X server: each present sends the 640x480 picture once (1.2 MB,
// through memory shared with the server where it can) and the server's RENDER extension scales
// it by k, nearest neighbour, into the library's window. The server keeps that picture, so an
// uncovered part of the window is repainted from it at once, also while the program rests.
// Used by the display edge only.
#pragma once

#include <allegro.h>

#include <cstdint>

#include "platform/picture_change.h"

// On the library's current window, for the picture at k times its size with its top left at
// (left, top); the rest of the window is black. `shared` allows shared memory. False, with
// nothing kept, where the server has no RENDER, the window's pixels are not plain red, green
// and blue of 32 bits, or the server refuses any part.
bool open_server_scaling(int k, int left, int top, bool shared);

void close_server_scaling(); // safe when not open

// Why the last open_server_scaling failed, in a few words ("the X server has no RENDER").
const char* server_scaling_refusal();

// How the picture travels: "shared memory" or "the X connection".
const char* server_scaling_transport();

// Sends the part `changed` of the 640x480 8-bit picture in the palette `rgb` (0xRRGGBB, 8 bits
// each, per index) and has the server show it scaled; the rest stays as last sent. The first
// picture after opening, and one in a new palette, must be sent whole.
void server_scaling_show(const BITMAP* picture, const std::uint32_t* rgb, picture_area changed);
