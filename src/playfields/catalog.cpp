// The catalog of playable surfaces, created during static initialisation in menu order.
#include "playfields/catalog.h"

#include <cstring>

#include "playfields/implicit.h"
#include "playfields/lathe.h"
#include "playfields/sphere_torus.h"
#include "playfields/xplicit.h"

playfield* playfields[catalog_size + 1] = {};
int playfield_count = 0;

void catalog_init() {
  if (playfield_count) return;
  playfield* list[catalog_size] = {
      new sphere,   new normtorus, new thicktorus, new thintorus, new top,       new para,
      new peanut,   new spool,     new barrel,     new bread,     new bowl,      new ufo,
      new spiral,   new softcube,  new metacage,   new spikeball, new fortress,  new chair,
      new sphericon, new tritorus, new trefoil,    new moebius,   new mtwist,    new klein,
  };
  for (int i = 0; i < catalog_size; i++) playfields[i] = list[i];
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
