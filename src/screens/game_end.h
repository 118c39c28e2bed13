// The end of a game: the game as one value (game/finished_game.h), its recording kept, then the
// name entry when the score earns a place in its table, else the game-over notice.
#pragma once

class game;
class score_book;
struct finished_game;

// The game g as the screens take it once it has ended or been left: ended now, with a fresh id.
finished_game game_ended_now(const game& g);

// What the main menu does once a game has ended: the game as one value (its recording replayed;
// one that differs is told on the terminal and not kept), its recording kept as the last game's,
// the end screens (show_game_end) with the book, then what could not be saved, told once.
void finish_game(const game& g, score_book& book);

// A game left while paused (for a new one, or at the end): its recording, replayed, becomes the
// last game's file.
void keep_paused_game(const game& g);

// The name entry and its table (whose recordings can be watched) when the score qualifies in
// the book, else the game-over notice (shown for two seconds when the next game starts by itself,
// "Auto restart").
void show_game_end(const finished_game& g, score_book& book);
