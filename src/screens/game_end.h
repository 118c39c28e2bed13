// The end of a game: the game as one value (game/finished_game.h), its recording checked beside
// the screens (scores/recording_checks.h), then the name entry when the score earns a place in
// its table, else the game-over notice; and the end of the program, which lets those checks end.
#pragma once

class game;
class score_book;
class wormgame;
struct finished_game;

// The game g as the screens take it once it has ended or been left: ended now, with a fresh id,
// its recording's check begun beside the screens (which makes it the last game's file once
// proved, and the entry's that a name entry stores meanwhile: score_book::enter).
finished_game game_ended_now(const game& g);

// What the main menu does once a game has ended: the game as one value (game_ended_now), at once
// the end screens (show_game_end) with the book, then the verdicts in by then settled
// (settle_recording_checks: a recording that differs is told on the terminal and not kept) and
// what could not be saved, told once. False when the player asked for the main menu rather than
// the next game (Escape at the notice).
bool finish_game(const game& g, score_book& book);

// A game left while paused (for a new one, or at the end): its recording, once proved, becomes the
// last game's file.
void keep_paused_game(const game& g);

// The name entry and its table (whose recordings can be watched) when the score qualifies in
// the book, else the game-over notice (shown for two seconds when the next game starts by itself,
// "Auto restart"). Neither waits for g's verdict. False for Escape at the notice.
bool show_game_end(const finished_game& g, score_book& book);

// Before the program ends: waits for the checks of games' recordings still under way (every one
// proves or drops its recording as it would have), showing "Checking the last game's
// recording..." with a bar when that takes longer than a second. Escape or a close request stops
// waiting: what is not checked yet is kept pending and checked at the next start
// (stop_recording_checks). False when it was stopped so. The checking thread has ended either way.
bool finish_recording_checks();

// The name a score is entered under when the player gave none (the program had to end first):
// the last name entered, else "Player".
const char* unnamed_score_name();

// Keeps a finished game now, named `name`: its entry in its table of the book when it earns one,
// with its recording, saved (score_book::enter). The place it took, or -1.
int keep_finished_game(const finished_game& g, score_book& book, const char* name);

// What the program keeps of the game in play or paused when it must end where it stands: a
// crashed game is played to its end (finish_crashed_game) and entered under unnamed_score_name()
// when it qualifies; either way its recording becomes the last game's. Nothing for a game that
// is not running.
void keep_game_on_the_way_out(wormgame& g, score_book& book);
