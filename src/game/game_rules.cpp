// The newest rules known: the build's, or the test variant while a test allows it.
#include "game/game_rules.h"

#include "game/test_seams.h"

std::uint16_t rules_newest_known() {
  return game_seams().test_rules ? rules_test_variant : rules_newest;
}
