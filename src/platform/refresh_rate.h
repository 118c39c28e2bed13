// How often the display under the library's window refreshes, from the X server's RandR data.
#pragma once

// Refreshes per second of a mode: its pixel clock over the pixels of a whole frame, blanking
// included; a double-scanned mode shows each line twice, an interlaced one half the lines per
// refresh. 0 for a mode without a clock or size.
double mode_refresh_hz(unsigned long dot_clock, unsigned h_total, unsigned v_total, bool doublescan,
                       bool interlace);

// The refresh rate of the monitor that holds the middle of the library's window (the first
// monitor lit, when none holds it); 0 where the server does not say.
double window_refresh_hz();
