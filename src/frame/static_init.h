// The ordered static initialisation the game relies on (see static_init.cpp).
#pragma once

// Runs, in order: the toolkit's shared defaults, the star field (which draws the first
// random numbers), and the surface catalog. Called once, before main, from main.cpp.
void run_static_initialisers();
