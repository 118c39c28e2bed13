// Messages for the player outside the game screen: the library's message box, or stderr.
#pragma once

// Shows `text` with the library's message function (on X11 an xmessage window that waits until it
// is closed) when the library is up; without it (no display) the text goes to stderr, where a
// player starting the game from a terminal sees it.
void show_message(const char* text);

