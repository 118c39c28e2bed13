// Where the game puts the videos and GIFs a player saves while watching, and what it calls them.
#pragma once

#include <cstdint>
#include <string>

struct recording_header;

// The desktop's videos folder: XDG_VIDEOS_DIR in the user's dirs file (user-dirs.dirs in
// $XDG_CONFIG_HOME, by default ~/.config), else ~/Videos; "" without a home.
std::string videos_folder();

// The folder XDG_VIDEOS_DIR names in the text of a user-dirs.dirs file ("$HOME/Videos" with the
// home put in, or an absolute path); "" when the file does not name one, or names the home
// itself (which turns the folder off).
std::string videos_dir_in(const std::string& dirs_file_text, const std::string& home);

// The name a saved game's file begins with: "morli-sphere-traditional-110-2026-12-15-2020" (the
// surface's key, the game type, the score, the day and time the game ended, in local time; the
// time left out when the recording does not know it).
std::string shared_file_stem(const recording_header& h, int score);
