// Key codes as the game knows them, and the one place that speaks the library's raw numbers.
//
// Everything in the game, its settings and "morli.cfg" uses the classic key numbering:
// codes 0-102 as the library has them, the modifiers at 103-114 and KEY41_MAX = 115.
// The installed library puts its modifiers at 115-126 instead; only keys.cpp knows that.
#pragma once

constexpr int KEY41_MAX = 115;       // one past the highest game key code
constexpr int KEY41_MODIFIERS = 103; // first modifier code

// Modifier codes in the game's numbering (codes below 103 use the library's KEY_ names).
constexpr int KEY41_LSHIFT = 103;
constexpr int KEY41_RSHIFT = 104;
constexpr int KEY41_LCONTROL = 105;
constexpr int KEY41_RCONTROL = 106;
constexpr int KEY41_ALT = 107;
constexpr int KEY41_ALTGR = 108;
constexpr int KEY41_LWIN = 109;
constexpr int KEY41_RWIN = 110;
constexpr int KEY41_MENU = 111;
constexpr int KEY41_SCRLOCK = 112;
constexpr int KEY41_NUMLOCK = 113;
constexpr int KEY41_CAPSLOCK = 114;

int key_code_from_library(int library_code); // game code, or -1 when the game numbering lacks it
int key_code_to_library(int code);           // library index, or -1 for codes outside 0-114

// Translates a readkey() value ((scancode << 8) | character): the scancode part becomes the game's
// code; a scancode the game numbering lacks becomes 0 (KEY none) with the character kept.
int readkey_value_from_library(int value);

// Is the key with this game code held down? False for codes outside 0-114.
bool key_down(int code);

// Key taps between frames. While taps are kept (keep_key_taps(true), during play), each frame
// begins with take_key_taps(): a key pressed since the previous take reads as down through
// key_down for that whole frame even if it is already up again, so a tap shorter than a frame
// still counts once. Menus read keys as they are.
void install_key_taps(); // once, after the library's keyboard is installed
void keep_key_taps(bool keep); // either way, forgets the taps seen so far
void take_key_taps();
