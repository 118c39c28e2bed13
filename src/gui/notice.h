// Notices: a few lines for the player to read, closed with "Ok".
#pragma once

#include <initializer_list>

// Shows the lines (in the label style), a gap and "Ok" in a centred menu worked with the
// keyboard, and returns when it is closed. Shows nothing when there are no lines.
void show_notice(std::initializer_list<const char*> lines);
