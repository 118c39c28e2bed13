// The rules of play by number. The number changes only when a rule that changes play changes
// (never for a new release alone); a game is played by one number from reset to its end, and
// its recording names it. Every number a released version played stays playable: a rule that
// changes keeps its old form behind the old number, in the step, chosen by the game's `rules`.
#pragma once

#include <cstdint>

constexpr std::uint16_t rules_first = 1;  // also the rules of format-1 recordings, which name none
constexpr std::uint16_t rules_newest = 1; // new games are played by these

// A number that exists only in tests (game_test_seams::test_rules): the newest rules with one
// change, a catch scoring a point more, so that a test can record a game by rules newer than
// the build's and show that a recording keeps the rules it names. Always past the newest.
constexpr std::uint16_t rules_test_variant = rules_newest + 1;

// The newest rules this build plays: rules_newest, or the test variant while a test allows it.
std::uint16_t rules_newest_known();
// Whether a game by `rules` can be played here: rules_first .. rules_newest_known().
inline bool rules_known(std::uint16_t rules) {
  return rules >= rules_first && rules <= rules_newest_known();
}

// The rules that differ between numbers, each asked with the game's own number.
// The points a catch scores beyond the piece's value.
inline int catch_bonus(std::uint16_t rules) { return rules == rules_test_variant ? 1 : 0; }
