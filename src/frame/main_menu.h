// The main menu and the play loop: the program's home screen from start-up to quitting.
#pragma once

// Runs until the player quits. Owns the menu styles' values, the three game objects and, at the
// end, destroys the surfaces of the catalog.
void main_menu();
