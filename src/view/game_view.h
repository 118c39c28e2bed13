// How a game is seen: the view follows a worm game with its camera and draws it, in a look, into
// any 8-bit bitmap it is given. The view's own state (view_state) is the caller's; the view reads
// no settings and changes no game.
#pragma once

#include <allegro.h>

#include "view/look.h"
#include "view/score_lines.h"
#include "view/view_state.h"

class wormgame;

// Moves the view after a step of g, for frame_time seconds: the camera (follow_camera), then the
// sky (follow_sky).
void follow_game(view_state& v, const look& l, const wormgame& g, double frame_time);

// Moves a camera after a step of g toward the worm's head by the look's camera mode and inertia
// (to it exactly on the first follow after camera.snaps was set).
void follow_camera(camera_rig& camera, const look& l, const wormgame& g, double frame_time);

// The look's active stars drift at its star speed; stars that leave the ball come back at random
// from the view's numbers (view_state), and a view of its own numbers draws the next sparkle.
void follow_sky(view_state& v, const look& l, double frame_time);

// One frame of g into target as the view's camera sees it, in the look: cleared, then merged
// translucently (the brighter colour wins) the stars, the surface (never in Blind), the ghost of
// a race (lines.ghost, unless gone or hidden), the worm and the piece; then the "Next:" line and
// the score lines. The game's screen is 640x480; the
// picture scales nothing and places its lines by target's size. Writes only target, the
// surface's projection scratch and, for a view without numbers of its own, the shared generator
// (the piece's sparkle).
void draw_game(BITMAP* target, const look& l, const view_state& v, const wormgame& g,
               const score_lines& lines);
