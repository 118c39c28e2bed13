// Messages for the player outside the game screen: the library's message box, or stderr.
#pragma once

// Shows `text` with the library's message function (on X11 an xmessage window that waits until it
// is closed) when the library is up; without it (no display) the text goes to stderr, where a
// player starting the game from a terminal sees it.
void show_message(const char* text);

// Same, under a caption: on X11 an xmessage window titled `caption` (started here, since the
// library's own message box has no title); otherwise as show_message, without the caption.
// Uses only fork, exec and waitpid, so a signal handler may call it.
void show_titled_message(const char* caption, const char* text);
