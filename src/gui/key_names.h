// Display names of the key codes 0-114, for key-binding lines. Settings store codes, not names.
#pragma once

#include "platform/keys.h"

extern const char* key_names[KEY41_MAX]; // all null until built

void build_key_names(); // fills the table once; later calls do nothing

// The name of a code, "" for codes outside 0-114 (builds the table if needed).
const char* key_name(int code);
