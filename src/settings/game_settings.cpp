// The settings object: defaults here; the configuration file side is added by the config entries.
#include "settings/game_settings.h"

game_settings* settings = nullptr;

game_settings::game_settings() = default;
game_settings::~game_settings() = default;

const char* config_file_name() { return "morli.cfg"; }
