// A fresh working directory (no "morli.cfg" yet) with the catalog's Sphere and Torus and their
// tables empty, and a way to put an entry straight into a place of a table.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "common/temp_dir.h"
#include "playfields/catalog.h"
#include "playfields/playfield.h"
#include "scores/highscore_table.h"

class catalog_tables : public in_temp_dir {
 protected:
  void SetUp() override {
    in_temp_dir::SetUp();
    catalog_init();
    sphere = surface_with_key("sphere");
    torus = surface_with_key("torus");
    ASSERT_TRUE(sphere && torus);
    load_scores(*sphere); // no "morli.cfg" yet: empty tables
    load_scores(*torus);
  }

  static highscore_entry& place(playfield& s, int type, int p, const char* name, int score,
                                std::int64_t time) {
    highscore_entry& e = s.scores[type][p];
    std::snprintf(e.name, sizeof e.name, "%s", name);
    e.score = score;
    e.time = time;
    return e;
  }

  playfield* sphere = nullptr;
  playfield* torus = nullptr;
};
