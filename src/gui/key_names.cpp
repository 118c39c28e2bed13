// The key-name table.
#include "gui/key_names.h"

#include <allegro.h>

// Static storage starts out null, and build_key_names() uses a null entry 0 as its sign that the
// table is not built. Entries point at string literals, so nothing is freed.
const char* key_names[KEY41_MAX];

namespace {

const char* const letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                               "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
const char* const digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
const char* const pad_digits[] = {"Numpad 0", "Numpad 1", "Numpad 2", "Numpad 3", "Numpad 4",
                                  "Numpad 5", "Numpad 6", "Numpad 7", "Numpad 8", "Numpad 9"};
const char* const function_keys[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                     "F7", "F8", "F9", "F10", "F11", "F12"};

// The code is used directly as an index into key_names, so it must stay below KEY41_MAX.
struct named_key {
  int code;
  const char* name;
};

// Codes 59 to 114 that have a name; the rest (94-102 among them) stay empty.
const named_key others[] = {
    {59, "Esc"},          {60, "~"},           {61, "-"},             {62, "="},
    {63, "Backspace"},    {64, "Tab"},         {65, "["},             {66, "]"},
    {67, "Enter"},        {68, ":"},           {69, "'"},             {70, "\\"},
    {71, "\\ (2)"},       {72, ","},           {73, "."},             {74, "/"},
    {75, "Space"},        {76, "Insert"},      {77, "Delete"},        {78, "Home"},
    {79, "End"},          {80, "Page Up"},     {81, "Page Down"},     {82, "Left"},
    {83, "Right"},        {84, "Up"},          {85, "Down"},          {86, "Numpad /"},
    {87, "*"},            {88, "Numpad -"},    {89, "Numpad +"},      {90, "Numpad Delete"},
    {91, "Numpad Enter"}, {92, "Print Screen"}, {93, "Pause"},        {103, "Left Shift"},
    {104, "Right Shift"}, {105, "Left Ctrl"},  {106, "Right Ctrl"},   {107, "Alt"},
    {108, "Alt Gr"},      {109, "Left Windows"}, {110, "Right Windows"}, {111, "Menu"},
    {112, "Scroll Lock"}, {113, "Num Lock"},   {114, "Caps Lock"},
};

}  // namespace

void build_key_names() {
  if (key_names[0]) return;
  // Codes without a name get an empty string, so a lookup never yields null once the table is
  // built. This must come before the loops below, or it would wipe their names. It also makes
  // entry 0 non-null, which stops later calls at the test above.
  for (const char*& name : key_names) name = "";
  // These loops rely on each family having consecutive codes in the order of its array: KEY_A + 2
  // gets "C".
  for (int i = 0; i < 26; ++i) key_names[KEY_A + i] = letters[i];
  for (int i = 0; i < 10; ++i) key_names[KEY_0 + i] = digits[i];
  for (int i = 0; i < 10; ++i) key_names[KEY_0_PAD + i] = pad_digits[i];
  for (int i = 0; i < 12; ++i) key_names[KEY_F1 + i] = function_keys[i];
  for (const named_key& k : others) key_names[k.code] = k.name;
}

// Building on each call costs one test of entry 0 after the first time. The range check keeps a
// negative code, or one from KEY41_MAX up, from reading outside the table.
const char* key_name(int code) {
  build_key_names();
  return code >= 0 && code < KEY41_MAX ? key_names[code] : "";
}
