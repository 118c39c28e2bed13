// The ordered static initialisation the game relies on (see static_init.cpp).
#pragma once

// Runs, in order: the toolkit's shared defaults, the shared generator's pass over the numbers of
// the first sky (the first random numbers), and the surface catalog. Called once, before main,
// from main.cpp.
void run_static_initialisers();
