// A fixture that runs each test in a fresh empty working directory, where "morli.cfg" and the
// files to merge are the test's own.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/allegro_env.h"
#include "scores/recording_checks.h"

class in_temp_dir : public ::testing::Test {
 protected:
  void SetUp() override {
    init_allegro_for_tests();
    char pattern[] = "/tmp/morli_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    old_dir_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }

  void TearDown() override {
    // The recordings checked beside the screens are written here, or not at all.
    wait_for_recording_checks();
    stop_recording_checks();
    // Leave no file selected, so the library writes nothing into the removed folder at exit.
    set_config_data("", 0);
    std::error_code failed;
    std::filesystem::current_path(old_dir_, failed);
    if (failed) ADD_FAILURE() << "cannot return to " << old_dir_;
    std::filesystem::remove_all(dir_, failed);
    if (failed) ADD_FAILURE() << "cannot remove " << dir_;
  }

  static void write_file(const std::string& name, const std::string& text) {
    std::ofstream out(name, std::ios::binary);
    out << text;
  }

  // Whole, in one copy: some files are tens of megabytes, and a character-by-character read
  // takes seconds in these unoptimised test programs.
  static std::string read_file(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  static bool file_exists(const std::string& name) {
    std::error_code ignored;
    return std::filesystem::exists(name, ignored);
  }

  // The value the file on disk holds for section.key, read by a fresh parser; def if absent.
  static std::string stored(const char* file, const char* section, const char* key,
                            const char* def = "<absent>") {
    set_config_file(file);
    std::string v = get_config_string(section, key, def);
    set_config_data("", 0);
    return v;
  }

 private:
  std::filesystem::path dir_;
  std::filesystem::path old_dir_;
};
