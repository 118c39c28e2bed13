// The end of a game: its recording kept, then the name entry when the score earns a place in its
// table, else the game-over notice. The screens take the ended game as a value, not the game.
#pragma once

class game;
class playfield;
struct replay_check;

struct ended_game {
  playfield* surface = nullptr; // not owned; may be null (a game without a surface)
  int type = 0;                 // the game type, index of the surface's table
  int score = 0;
  double play_time = 0;         // seconds of play
};

ended_game ended(const game& g);

// What the main menu does once a game has ended: the game replayed from its recording (a
// recording that differs is told on the terminal and not kept), kept as the last game's, the
// end screens (show_game_end), then what could not be saved, told once.
void finish_game(const game& g);

// A game left while paused (for a new one, or at the end): its recording, replayed, becomes the
// last game's file.
void keep_paused_game(const game& g);

// The name entry and its table (whose recordings can be watched) when the score qualifies, else
// the game-over notice (shown for two seconds when the next game starts by itself, "Auto
// restart").
void show_game_end(const ended_game& e);

// A game has ended or been left while paused: its recording becomes the last game's file when
// `verified` (its replay check) found it the same; else that file is removed, for it no longer
// shows the last game. An ended game's verified recording also waits for its table entry.
void keep_played_game(const game& g, const replay_check& verified);
