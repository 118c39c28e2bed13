// SIGTERM, SIGINT and SIGHUP: the program is asked to end (a logout or a shutdown, a closed
// terminal, kill, Ctrl-C). They are caught into a flag that the program's loops read, in place
// of the library's handler, which shuts the library down inside whatever the program was doing
// (and, with the screen locked, aborts or hangs), and of the default end, which saves nothing.
// The handler only stores the signal and wakes a resting loop. A second one ends the program at
// once, as that signal's default action does.
#pragma once

#include <atomic>

// Catches the three from now on, on every thread; one that was ignored when this was first
// called (nohup, a shell's background job) stays ignored, also after the library put its own
// handler there. Call again once something else has
// put handlers of its own in their place (the library does as it starts: it also loses its
// SIGQUIT handler then, whose default, a core dump, comes at once).
void catch_end_signals();

// The first of them that came since they were caught, or 0.
int end_signal();
// Set once one has come: for work that takes a stop flag (a check of recordings).
const std::atomic<bool>& end_asked();

// Ends the program as the signal's default action does, so that a shell sees it (128 + n) and
// stops a script or a loop that ran it. Flush what must be kept first.
[[noreturn]] void end_by_signal(int n);

// Tests: the signal seen is forgotten.
void forget_end_signal();
