// A fixture that runs each test in a fresh empty working directory, where "morli.cfg" lives.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "common/allegro_env.h"

class in_temp_dir : public ::testing::Test {
 protected:
  void SetUp() override {
    init_allegro_for_tests();
    char pattern[] = "/tmp/morli_settings_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    ASSERT_NE(getcwd(old_dir, sizeof old_dir), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
  }
  void TearDown() override {
    // Leave no file selected: the library would write it again at exit.
    set_config_data("", 0);
    if (chdir(old_dir) != 0) ADD_FAILURE() << "cannot return to " << old_dir;
    std::string cmd = "rm -rf '" + dir + "'";
    if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "cannot remove " << dir;
  }

  static void write_file(const char* name, const std::string& text) {
    std::ofstream(name) << text;
  }
  static std::string read_file(const char* name) {
    std::ifstream in(name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static bool file_exists(const char* name) { return access(name, F_OK) == 0; }

  // The value the file on disk holds for section.key, read by a fresh parser; def if absent.
  static std::string stored(const char* file, const char* section, const char* key,
                            const char* def = "<absent>") {
    set_config_file(file);
    std::string v = get_config_string(section, key, def);
    set_config_data("", 0);
    return v;
  }

  std::string dir;
  char old_dir[1024] = {};
};
