// The help screen: the keys as the player has bound them, what "Next:" means, the three game
// types, and the keys of the tables and of watching. F1 in the main menu and in play.
#pragma once

#include <string>
#include <vector>

// One line of the help: what a key does and the key (its name as the options show it); a line
// without a key is a heading, and an empty one a gap.
struct help_line {
  std::string what;
  std::string key;
};

// The two columns of keys, for the settings as they are now: play and the tables on the left,
// watching a recording on the right.
std::vector<help_line> help_keys_left();
std::vector<help_line> help_keys_right();

// The lines under them: what "Next:" means and the three game types, one line each.
std::vector<std::string> help_notes();

// Shows them until any key is pressed (keys held as it opens, like the F1 that opened it, wait
// to be let go first); the key does nothing else.
void show_help();
