// Signal handlers that stand in for a crash filter: tell the player, give the display back, then die.
#pragma once

// SIGFPE and SIGSEGV: crash_signal. SIGABRT, SIGBUS and SIGILL: the library is shut down (so a
// full-screen mode gives the display back) before their default action.
void install_crash_signals();

// Shows "blah blah blah" under the caption "Error", shuts the library down, and ends the process
// by the signal's default action.
void crash_signal(int signal_number);

// Test seam: what shuts the library down (allegro_exit unless replaced); nullptr restores it.
using library_shutdown_fn = void (*)();
void set_library_shutdown(library_shutdown_fn fn);
