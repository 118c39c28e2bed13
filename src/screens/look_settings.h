// The look as the options set it: the one place that turns the settings into a look value.
#pragma once

#include "view/look.h"

struct setting_values;

look look_from_settings(const setting_values& s);

// The mesh the options ask for: mesh_of(look_from_settings(s)).
mesh_choice mesh_from_settings(const setting_values& s);
