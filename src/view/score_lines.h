// The lines at the edges of a game's picture: its score, the record it plays against, and for
// the first seconds of a game on "Random" the surface it plays on.
#pragma once

#include <allegro.h>

#include <cstddef>

class game;
struct highscore_entry;

constexpr int score_line_colour = 1;
constexpr int record_line_colour = 2; // "by YOU!" once the game beats the record

// What the lines say that the game itself does not know.
struct score_lines {
  const highscore_entry* record = nullptr; // the best of the game's table; null as an empty place
  bool name_surface = false;               // "Random" chose the surface: named at the top at first
  // Whose game it is: null for the player at the keys ("by YOU!"); for a recording watched, the
  // name of its player, "" when it names none.
  const char* player = nullptr;
};

// "Score: %d" at the bottom right and the record to beat at the bottom left of target; with
// name_surface, for the game's first seconds, "Surface: <name>" at the top.
void draw_score_lines(BITMAP* target, const game& g, const score_lines& lines);

// The left line's text for a game at `score` against the table's best (`record`): "High score:
// %d by %s", "... by YOU!" once beaten, or "High score: none yet" for an empty place; into out.
// Beaten in a recording of `player` (not null): "... by NAME", or only the score for a player
// without a name. Returns its colour.
int high_score_line(int score, const highscore_entry& record, char* out, std::size_t size,
                    const char* player = nullptr);
