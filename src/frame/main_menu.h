// The main menu: runs until the player quits.
#pragma once

void main_menu();
