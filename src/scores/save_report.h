// Telling the player when "morli.cfg" or a recording of a game could not be saved.
#pragma once

// Shows one notice when saves of the configuration file failed since the last call ("Could not
// save morli.cfg:" and the system's reason), or when the file was found too large to be read
// (told once in a run; the saves it then refuses are not told again); else when a recording could
// not be written ("Could not save replays/last.replay:" and the reason). Shows nothing otherwise.
// For the moments right after the player's own actions that save; never at exit or in a crash.
void report_failed_saves();
