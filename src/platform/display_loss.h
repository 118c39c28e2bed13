// The X connection lost: the server is gone (a logout often takes it before the session asks the
// program to end), and the X library would end the program on the spot, saving nothing. Here
// the program ends instead with what its exit keepers (platform/exit_keepers.h) keep, written
// without another call to the X server, and exit status 0.
//
// The connection's loss is found inside a call to the server, on the program's own thread or on
// the library's input thread. The program's own thread ends the program as soon as it knows:
// at once when it found the loss, else at its next input frame or picture shown. The input
// thread waits for that, unless the program's thread does not come (it waits itself in a call to
// the server): then the input thread ends the program.
#pragma once

// Hands the X library the handler. On the program's own thread, once the library's connection
// is open.
void watch_display_loss();

// True once the connection is known to be lost: nothing may call the server any more.
bool display_lost();

// On the program's own thread, between two pieces of its work: ends the program here when the
// connection is lost.
void end_if_display_lost();
