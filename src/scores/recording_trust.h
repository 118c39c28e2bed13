// Whether a recording file may be offered to a player: a play mark in a table, the idle show.
// Damage is caught before anything else: a sealed file (format 2 on) is trusted when it opens
// (its checksum matches, its header and frames hold together, it names a surface and rules this
// version plays); one without a checksum (format 1, made by 1.1.0) only once its full replay ends
// as it says, which takes about 0.2 s per five minutes of play and so runs beside the screens:
// meanwhile it is not offered. The answer of a replay (and of any file of more than a few MiB)
// is kept for the session, for the file as it is on the disk (a file changed since is checked
// again); a small sealed file is checked each time it is asked about. Called from the main thread.
#pragma once

#include <cstdint>
#include <string>

struct highscore_entry;

enum class recording_trust {
  checking, // its replay runs beside the screens (or waits to): not offered yet
  intact,
  damaged,  // or missing, unreadable, not a recording this version plays: never offered
};

// The trust of the file at `path` now: found out on the spot for a sealed file of up to a few MiB
// (a millisecond or so), else known, or its check begun beside the screens.
recording_trust trust_recording_file(const std::string& path);

// Begins finding out beside the screens, unless known: for files that will be asked about soon.
void trust_recording_file_soon(const std::string& path);

// Entry e of table `type` of the surface with this key has its recording (entry_has_replay) and
// that recording is intact: only such a row shows a mark and can be watched, and only such a
// recording plays in the idle show.
bool entry_replay_offered(const char* key, int type, const highscore_entry& e);

// Changes whenever a check beside the screens has ended (a file found intact or damaged, a game's
// recording stored): a screen showing marks looks again then. And whether one is still to come.
std::uint64_t recording_checks_ended();
bool recording_checks_waiting();

// The checks under way are ending (stop_recording_checks): files not yet known are found out
// afresh when asked again.
void forget_unfinished_trust();
