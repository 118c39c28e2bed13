// Text from outside (a file name, a field of a file) made safe to print on a terminal: nothing
// in it can move the cursor, start an escape sequence or begin a line of its own.
#pragma once

#include <string>

// UTF-8 text with every control character (C0, DEL and C1), every byte that is not part of a
// well-formed UTF-8 sequence, and the backslash written as an escape: "\n", "\t", "\r", "\\",
// else "\xNN" for each byte.
std::string terminal_text(const std::string& text);

// 8-bit text (Latin-1, as the game's fonts draw it) as UTF-8, escaped as terminal_text does.
std::string terminal_text_from_latin1(const std::string& text);
