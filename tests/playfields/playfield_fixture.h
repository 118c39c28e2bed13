// Shared set-up for the surface tests: the library without a display and a settings object.
#pragma once

#include <gtest/gtest.h>

#include "common/allegro_env.h"
#include "playfields/playfield.h"
#include "settings/game_settings.h"

// Gives every test its own settings, restored afterwards, and a mesh choice to vary.
class surface_test : public ::testing::Test {
 protected:
  void SetUp() override {
    init_allegro_for_tests();
    saved_ = settings;
    settings = &own_;
  }
  void TearDown() override { settings = saved_; }

  game_settings own_;
  mesh_choice mesh; // what the tests prepare their surfaces with: medium detail, wireframe

 private:
  game_settings* saved_ = nullptr;
};
