// The main menu's "Surface:" choice as "morli.cfg" keeps it, so that a change of the catalog
// does not move it.
//
// "surface" holds the line's position, as version 1.1.0 reads and writes it: a catalog position,
// one past the last for "Random". "surfacekey" names the same choice by the surface's key
// ("random" for Random) and the position it was saved at: "peanut 6", "random 24". It is read
// first: a surface keeps its choice wherever a later catalog puts it. When "surface" no longer
// holds the position saved beside the key, a version without the key chose since, and its
// choice is taken.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

constexpr const char* random_surface_key = "random";

// The position of the saved choice among the surfaces with these keys (position i has keys[i],
// "" for one without; keys.size() is "Random"). A key this catalog lacks, a missing or unreadable
// "surfacekey" (`saved_key` null or ""), or one the number outdated, gives `saved_position`; a
// position outside the line opens on the first surface.
int saved_surface_choice(const char* saved_key, int saved_position,
                         const std::vector<std::string>& keys);

// The "surfacekey" text for the choice at `position` ("" for a surface without a key).
std::string surface_choice_key(int position, const std::vector<std::string>& keys);
