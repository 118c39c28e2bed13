// Dimming a picture: how the last frame of play shows behind the menus.
#pragma once

#include <allegro.h>

// Darkens every pixel of bmp one brightness step within its ramp (the step within the ramp
// halves), in three sweeps down the rows (0, 3, 6, ..., then 1, 4, ..., then 2, 5, ...), for a
// bitmap of any size. The ghost's ramp halves its step too; the other colours 0-31 stay.
void dim_picture(BITMAP* bmp);
