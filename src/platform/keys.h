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

// The modifiers held with a key press, as flags.
constexpr int key_mod_shift = 1;
constexpr int key_mod_ctrl = 2;
constexpr int key_mod_alt = 4;

// The character a press carries for one beyond the game's 8-bit text (the euro sign, say),
// which its fonts cannot draw: a control code no keyboard types, so that a text field can show
// the player it was refused instead of dropping it unseen.
constexpr int key_char_undrawable = 0x9F;

int key_code_from_library(int library_code); // game code, or -1 when the game numbering lacks it
int key_code_to_library(int code);           // library index, or -1 for codes outside 0-114

// The modifier flag a modifier key sets (Left or Right Shift: key_mod_shift), else 0.
int modifier_of_key(int code);
// The flags of the modifiers among held keys, read by game code.
int modifiers_held(bool (*held)(int code));

struct input_event;
// What the library's keyboard tells, in the game's numbering: a key going down or up (the raw
// report, `library_scancode` with 0x80 for a release), and a press for the key buffer with its
// character (`library_scancode` a plain index) and the library's shift flags at that moment.
input_event key_report_from_library(int library_scancode, int shift_flags);
input_event typed_report_from_library(int character, int library_scancode, int shift_flags);

// Hooks the library's keyboard reports: every press and release, and every press with its
// character, go, in the order they came, to the frames (platform/input_frame.h) and wake a
// resting menu. Once, after the library's keyboard is installed.
void install_key_reports();
// Gives the keyboard back to the library for its own message box (a fatal error's), which
// reads the library's key buffer. There is no way back: the program ends after it.
void hand_keyboard_to_library();

// Is the key with this game code held down, in the library's key state? False outside 0-114.
bool library_key_held(int code);
// The reports the library's keyboard made since the last call, oldest first, at most `room`.
int take_library_key_reports(input_event* out, int room);
void forget_library_key_reports();
