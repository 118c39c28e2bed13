// Placeholder until the high-score name entry exists: a finished game records nothing yet.
#include "game/name_entry.h"

void enter_high_score(game&) {}
