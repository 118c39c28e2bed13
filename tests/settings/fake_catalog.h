// Puts a few stand-in surfaces in place of the catalog for the duration of a test.
#pragma once

#include "playfields/catalog.h"
#include "playfields/playfield.h"

// A surface that only counts how often its mesh was released.
class counting_surface : public playfield {
 public:
  counting_surface(const char* surface_name, const char* surface_key) {
    name = surface_name;
    key = surface_key;
  }
  void prepare_mesh() override { prepared = true; }
  void release() override {
    releases++;
    prepared = false;
  }
  int releases = 0;
};

class fake_catalog {
 public:
  fake_catalog(counting_surface* a, counting_surface* b = nullptr) {
    for (int i = 0; i < 3; i++) saved[i] = playfields[i];
    saved_count = playfield_count;
    playfields[0] = a;
    playfields[1] = b;
    playfields[2] = nullptr;
    playfield_count = b ? 2 : 1;
  }
  ~fake_catalog() {
    for (int i = 0; i < 3; i++) playfields[i] = saved[i];
    playfield_count = saved_count;
  }

 private:
  playfield* saved[3];
  int saved_count;
};
