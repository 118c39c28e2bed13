// morli --export-replay FILE OUT [--scale N] [--from SECONDS] [--to SECONDS] [--no-sound]:
// the recording made into a video or an animated GIF without a display, its look the player's
// (the settings in "morli.cfg" of the working folder, which stays as it is), its progress on
// the terminal.
#pragma once

#include <string>

#include "export/replay_export.h"

// The arguments after --export-replay, read: the recording, the request (its format by OUT's
// extension, the scale by default the format's). False with a one-line reason otherwise.
struct export_arguments {
  std::string recording;
  export_request request;
};
bool read_export_arguments(int count, char* const* args, export_arguments& out, std::string& why);

// Runs the export the arguments ask for: 0 when written, 2 with one line on standard error for
// anything else (a recording that cannot be read or exported, a file that cannot be written,
// Ctrl-C, SIGTERM or SIGHUP during the export: end_signal() tells which), leaving no file behind.
int run_export_command(const export_arguments& a);
