// Losing the input focus: the library tells us when the program's window is switched away from.
#pragma once

// Asks the library to keep the program running in the background and to report every switch
// away from it. Call once, after the screen mode is set. Without such a report (a display
// that cannot tell) nothing changes.
void watch_focus();

// True once for each loss of the focus since the last call (or the last forget_focus_loss).
bool take_focus_loss();
void forget_focus_loss(); // a loss noticed before play starts does not pause the new run

// What the library calls on a switch away, from its own input thread; tests call it directly.
void note_focus_loss();
