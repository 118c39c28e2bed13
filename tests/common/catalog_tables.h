// A fresh working directory (no "morli.cfg" yet) with the catalog's Sphere and Torus, a score
// book of the catalog with its tables empty, and a way to put an entry straight into a place.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>

#include "common/temp_dir.h"
#include "playfields/catalog.h"
#include "playfields/playfield.h"
#include "scores/highscore_table.h"
#include "scores/score_book.h"

class catalog_tables : public in_temp_dir {
 protected:
  void SetUp() override {
    in_temp_dir::SetUp();
    catalog_init();
    sphere = surface_with_key("sphere");
    torus = surface_with_key("torus");
    ASSERT_TRUE(sphere && torus);
    book = std::make_unique<score_book>(catalog_keys());
    book->load(); // no "morli.cfg" yet: empty tables
  }

  // The tables of s in the book, to change (they are written with the book's next save).
  score_tables& tables_of(const playfield& s) { return *book->change(s.key); }
  const score_tables& shown(const playfield& s) const { return *book->tables(s.key); }

  highscore_entry& place(playfield& s, int type, int p, const char* name, int score,
                         std::int64_t time, std::uint64_t recording = 0) {
    highscore_entry& e = tables_of(s)[type][p];
    std::snprintf(e.name, sizeof e.name, "%s", name);
    e.score = score;
    e.time = time;
    e.recording = recording;
    return e;
  }

  playfield* sphere = nullptr;
  playfield* torus = nullptr;
  std::unique_ptr<score_book> book;
};
