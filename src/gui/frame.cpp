// The base frame painter, which draws nothing, and the shared default instance.
#include "gui/frame.h"

namespace {
g_frame shared_default_frame;
}

g_frame* const default_frame = &shared_default_frame;

void g_frame::paint_normal(BITMAP*, int, int, int, int) {}
void g_frame::paint_focused(BITMAP*, int, int, int, int) {}
void g_frame::paint_pressed(BITMAP*, int, int, int, int) {}
void g_frame::paint_disabled(BITMAP*, int, int, int, int) {}
