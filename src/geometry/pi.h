// The circle's constant, named once for every angle and wave in the program.
#pragma once

constexpr double pi = 3.141592653589793;
