// Placeholder start-up until the real one exists.
#include "frame/startup.h"

int morli_main() { return 0; }
