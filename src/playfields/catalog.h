// The catalog: the 24 playable surfaces in menu order, ending in a null.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "playfields/playfield.h"

constexpr int catalog_size = 24;

extern playfield* playfields[catalog_size + 1];
extern int playfield_count;

void catalog_init();            // creates the surfaces (no meshes); called before main
void catalog_release_meshes();  // after a change of detail level or look
void catalog_destroy();         // at program exit

// The surface with this key, or null when the catalog has none.
playfield* surface_with_key(const char* key);
// The keys of the catalog's surfaces, in menu order (a surface without one is left out).
std::vector<std::string> catalog_keys();
// A surface of its own with this key, made as the catalog makes it (no mesh, not prepared), or
// null when the catalog has no such surface. A replay on another thread steps on one of these:
// the catalog's own are prepared and released by the screens meanwhile.
std::unique_ptr<playfield> new_surface(const char* key);
