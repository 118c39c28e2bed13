// The terminal of a command-line run, before the game opens: whether output goes to one.
#pragma once

#include <cstdio>

// Whether `stream` is a terminal (where a line of progress may be rewritten in place).
bool is_terminal(std::FILE* stream);
