// The program's start-up, run and shutdown.
#pragma once

struct window_icon;

// 0 after the player quits (1 when a recording --play-replay named does not play as it says);
// fatal errors end the process with 666. The icon, if any, is shown on the program's window.
int morli_main(const window_icon* icon = nullptr);
