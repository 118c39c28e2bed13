// A game's recording is kept only once a replay by the rules alone has proved it, and that
// replay runs beside the screens: a long game's takes a second or more, and the player never
// waits for it. The end of a game shows its notice or name entry at once; the recording becomes
// the last game's file (and its entry's) when its verdict is in.
//
// "Store now, verify later": an entry made before its game's verdict is in is stored at once,
// naming its recording by the game's id, and the recording waits beside it as
// replays/SECTION.ID.pending until the check renames it to SECTION.ID.replay (proved) or removes
// it (it differs: the entry stays, without a recording, and one line on standard error says so).
// A run that ends before a check is done leaves its recordings pending (the entry's pending file,
// and the last game's as replays/last.pending); the next run's check_kept_recordings checks them
// and then attaches or drops them. Until then no mark shows for them.
//
// The checks run one after another, in the order they began, on a thread of their own, each on
// a copy of the recording and on a surface of its own (the catalog's are prepared and released by
// the screens meanwhile). Everything here is called from the main thread.
#pragma once

#include <cstdint>

class game;
class score_book;
struct finished_game;
struct highscore_entry;
struct replay_check;

// The game g as the screens take it once it has ended or been left (ended `end_time`, with the
// id `id`), its recording's check begun (g.check): once proved, the recording becomes the last
// game's file; one that differs removes that file and is told in one line on standard error.
finished_game finished_game_checked_beside(const game& g, std::int64_t end_time, std::uint64_t id);

// The recording of g for entry e of table `type` of the surface with this key, as the book
// stores an entry (score_book::enter): written as the entry's file when g's verdict is in and
// the recording is kept; while its check runs, as the entry's pending file, which the check then
// renames or removes. True when the entry names the recording from now on.
bool store_entry_recording(const char* key, int type, const finished_game& g,
                           const highscore_entry& e);

// Whether g's verdict is in (always, for a game checked where it ended), and then whether its
// recording is kept.
bool recording_verdict_in(const finished_game& g);
bool recording_proved(const finished_game& g);

// The one line on standard error for a game whose recording differs when replayed (`v`): it is
// not kept.
void tell_recording_not_kept(const replay_check& v);

// Entries whose recording turned out to differ after they were stored (in this run, or pending
// from the last) lose their recording's id, and the book is saved when any did. For the main
// thread between screens: the end of a game, the main menu.
void settle_recording_checks(score_book& book);

// At the start of a run, once the book is loaded: the recordings the last run left pending are
// checked (an entry's, when the entry still names it, and the last game's), and the files of
// every entry are queued to be trusted (recording_trust.h), so that their marks are ready when
// the tables open.
void check_kept_recordings(const score_book& book);

// Checks of games, and of the files the last run left pending, not done yet; how far the one
// under way got (0..1).
bool recording_checks_running();
double recording_check_progress();
// Waits for them, at most `most_ms` (< 0: as long as they take). True when none is left.
bool wait_for_recording_checks(int most_ms = -1);

// Ends the checks at once, as a run that ends before they are done: the one under way is
// interrupted, and what it and those not begun hold is left pending for the next run (an entry's
// pending file stays; the last game's recording is written as replays/last.pending). An entry
// stored from a game whose check was stopped still gets its pending file. Then the thread ends
// (a later check starts it again). Takes about 50 ms at most, plus writing the last game's file.
void stop_recording_checks();
