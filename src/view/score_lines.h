// The lines at the edges of a game's picture: its score, the record it plays against, the ghost
// it races, and for the first seconds of a game on "Random" the surface it plays on.
#pragma once

#include <allegro.h>

#include <cstddef>

#include "view/ghost_picture.h"

class game;
struct highscore_entry;

constexpr int score_line_colour = 1;
constexpr int record_line_colour = 2; // "by YOU!" once the game beats the record

// What the lines say that the game itself does not know, and the ghost it races, which the
// picture shows beside it (draw_game) and the race line compares it with.
struct score_lines {
  const highscore_entry* record = nullptr; // the best of the game's table; null as an empty place
  bool name_surface = false;               // "Random" chose the surface: named at the top at first
  // Whose game it is: null for the player at the keys ("by YOU!"); for a recording watched, the
  // name of its player, "" when it names none.
  const char* player = nullptr;
  ghost_sight ghost;                       // none: no race
};

// "Score: %d" at the bottom right and the record to beat at the bottom left of target; in a race
// the race line above the record, in the ghost's colour; with name_surface, for the game's first
// seconds, "Surface: <name>" at the top.
void draw_score_lines(BITMAP* target, const game& g, const score_lines& lines);

// The race line's text: "Ghost: 1240 (+35)", the ghost's score at the same play time (its last
// once it is gone) and the player's lead (+N) or gap (-N), "(0)" when level; into out.
void race_line(int score, int ghost_score, char* out, std::size_t size);

// The left line's text for a game at `score` against the table's best (`record`): "High score:
// %d by %s", "... by YOU!" once beaten, or "High score: none yet" for an empty place; into out.
// Beaten in a recording of `player` (not null): "... by NAME", or only the score for a player
// without a name. Returns its colour.
int high_score_line(int score, const highscore_entry& record, char* out, std::size_t size,
                    const char* player = nullptr);
