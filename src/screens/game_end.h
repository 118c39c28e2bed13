// The end of a game: the game as one value (game/finished_game.h), its recording checked beside
// the screens (scores/recording_checks.h), then the name entry when the score earns a place in
// its table, else the game-over notice; and the end of the program, which lets those checks end.
#pragma once

class game;
class score_book;
struct finished_game;

// The game g as the screens take it once it has ended or been left: ended now, with a fresh id,
// its recording's check begun beside the screens (which makes it the last game's file once
// proved, and the entry's that a name entry stores meanwhile: score_book::enter).
finished_game game_ended_now(const game& g);

// What the main menu does once a game has ended: the game as one value (game_ended_now), at once
// the end screens (show_game_end) with the book, then the verdicts in by then settled
// (settle_recording_checks: a recording that differs is told on the terminal and not kept) and
// what could not be saved, told once.
void finish_game(const game& g, score_book& book);

// A game left while paused (for a new one, or at the end): its recording, once proved, becomes the
// last game's file.
void keep_paused_game(const game& g);

// The name entry and its table (whose recordings can be watched) when the score qualifies in
// the book, else the game-over notice (shown for two seconds when the next game starts by itself,
// "Auto restart"). Neither waits for g's verdict.
void show_game_end(const finished_game& g, score_book& book);

// Before the program ends: waits for the checks of games' recordings still under way (every one
// proves or drops its recording as it would have), showing "Checking the last game's
// recording..." with a bar when that takes longer than a second. Escape or a close request stops
// waiting: what is not checked yet is kept pending and checked at the next start
// (stop_recording_checks). False when it was stopped so. The checking thread has ended either way.
bool finish_recording_checks();
