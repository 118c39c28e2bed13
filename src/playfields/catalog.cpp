// The catalog of playable surfaces, created during static initialisation in menu order.
#include "playfields/catalog.h"

#include <cstring>

#include "playfields/implicit.h"
#include "playfields/lathe.h"
#include "playfields/sphere_torus.h"
#include "playfields/xplicit.h"

// Builds one object per entry of a maker table into a shared array, and finds surfaces by key
// either there or by making fresh ones. The array and its count change together: until
// catalog_init has run the count is 0, so loops over it do nothing, and catalog_destroy returns to
// that state, after which a new init fills the array again.
playfield* playfields[catalog_size + 1] = {};
int playfield_count = 0;

namespace {

// Every surface of the catalog, in menu order.
template <class surface>
playfield* make() {
  return new surface;
}
using surface_maker = playfield* (*)();
// An entry's position here becomes its index in playfields. A list shorter than catalog_size would
// still compile, leaving null makers for catalog_init to call.
constexpr surface_maker makers[catalog_size] = {
    make<sphere>,    make<normtorus>, make<thicktorus>, make<thintorus>, make<top>,
    make<para>,      make<peanut>,    make<spool>,      make<barrel>,    make<bread>,
    make<bowl>,      make<ufo>,       make<spiral>,     make<softcube>,  make<metacage>,
    make<spikeball>, make<fortress>,  make<chair>,      make<sphericon>, make<tritorus>,
    make<trefoil>,   make<moebius>,   make<mtwist>,     make<klein>,
};

}  // namespace

void catalog_init() {
  // A second call would overwrite the pointers and leak the first set.
  if (playfield_count) return;
  for (int i = 0; i < catalog_size; i++) playfields[i] = makers[i]();
  playfields[catalog_size] = nullptr;
  playfield_count = catalog_size;
}

void catalog_release_meshes() {
  for (int i = 0; i < playfield_count; i++) playfields[i]->release();
}

void catalog_destroy() {
  for (int i = 0; i < playfield_count; i++) {
    delete playfields[i];
    playfields[i] = nullptr;
  }
  playfield_count = 0;
}

std::vector<std::string> catalog_keys() {
  std::vector<std::string> keys;
  for (int i = 0; i < playfield_count; i++)
    if (playfields[i] && playfields[i]->key) keys.push_back(playfields[i]->key);
  return keys;
}

playfield* surface_with_key(const char* key) {
  for (int i = 0; key && i < playfield_count; i++)
    if (playfields[i] && playfields[i]->key && std::strcmp(playfields[i]->key, key) == 0)
      return playfields[i];
  return nullptr;
}

std::unique_ptr<playfield> new_surface(const char* key) {
  // Reads only the constant table, never the shared array, so it works without catalog_init. Each
  // surface that doesn't match is destroyed before the next is made.
  for (surface_maker maker : makers) {
    std::unique_ptr<playfield> s(maker());
    if (key && s->key && std::strcmp(s->key, key) == 0) return s;
  }
  return nullptr;
}
