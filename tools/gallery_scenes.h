// The reference pictures: what each one shows, and how the game's own code draws it.
//
// Every picture starts from the same state: default settings with its own changes, the random
// generators and the star field as at start-up, no mesh built, empty high-score tables, a
// frame clock that advances 1/60 s per frame and no key held. So a picture is the same on every
// run and does not depend on the pictures drawn before it.
#pragma once

#include <string>

struct scene;
using scene_drawer = bool (*)(const scene& s); // draws the picture into scene_picture()

struct scene {
  const char* name;     // file name without ".png"
  scene_drawer draw;
  const char* surface;  // surface key, or null for none
  const char* settings; // "key=value" pairs of the [game] section, separated by spaces
  const char* script;   // what happens before the picture is taken; each drawer says how
};

// Kept in docs/gallery/ and drawn again by the picture test: one line each.
extern const scene scenes[];
extern const int scene_count;

// Sets up what every scene needs once the library, palette, colour map and fonts are there:
// the screen bitmap of the menus and the start-up state every picture returns to.
bool scenes_begin();

// Draws one scene and writes it as FOLDER/NAME.png. False (with a message) when it fails.
bool write_scene(const scene& s, const std::string& folder);

// Ends the scenes: the menus' settings object and the screen bitmap go.
void scenes_end();
