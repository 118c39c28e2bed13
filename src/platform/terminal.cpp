// Terminals: is one there.
#include "platform/terminal.h"

#include <unistd.h>

bool is_terminal(std::FILE* stream) { return stream && isatty(fileno(stream)) == 1; }
