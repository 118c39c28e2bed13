// The notice for saves that did not land, with the system's reason.
#include "scores/save_report.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "gui/notice.h"
#include "scores/replay_files.h"
#include "settings/game_settings.h"
#include "support/config_store.h"

namespace {
bool told_too_large = false; // constant-initialised: a file over the limit is told once a run
}  // namespace

void report_failed_saves() {
  const int error = take_config_save_error();
  std::string replay;
  int replay_error = 0;
  const bool replay_failed = take_replay_save_error(replay, replay_error);
  char first[1100];
  if (take_config_too_large(config_file_name()) && !told_too_large) {
    told_too_large = true;
    std::snprintf(first, sizeof first, "%s is larger than %zu MiB.", config_file_name(),
                  max_config_bytes >> 20);
    show_notice({first, "It was not read, and nothing will be saved to it."});
    return;
  }
  // One notice at a time: a recording is told when the tables and settings were saved.
  const bool config_failed = error != 0 && !(error == EFBIG && told_too_large);
  if (!config_failed && !replay_failed) return;
  std::snprintf(first, sizeof first, "Could not save %s: %s",
                config_failed ? config_file_name() : replay.c_str(),
                std::strerror(config_failed ? error : replay_error));
  show_notice({first});
}
