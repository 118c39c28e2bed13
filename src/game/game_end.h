// The screens after a game has ended: the name entry when the score earns a place in its table,
// else the game-over notice. They take the ended game as a value, not the game object.
#pragma once

class game;
class playfield;

struct ended_game {
  playfield* surface = nullptr; // not owned; may be null (a game without a surface)
  int type = 0;                 // the game type, index of the surface's table
  int score = 0;
  double play_time = 0;         // seconds of play
};

ended_game ended(const game& g);

// The name entry and its table when the score qualifies, else the game-over notice (shown for
// two seconds when the next game starts by itself, "Auto restart").
void show_game_end(const ended_game& e);
