// Crash signals: tell the player in a window of its own, then end by the signal's default action.
#pragma once

#include <string>

// The program that shows the crash message, beside the one running ("morli_crash_message"):
// started with the message line as its only argument, it shows it until the player closes it.
constexpr const char* crash_message_program_name = "morli_crash_message";

// The crash message program beside the running program's own file (or beside `program`); empty
// when there is no such program that may be run.
std::string crash_message_program();
std::string crash_message_program_beside(const std::string& program);

// Installs the handler for SIGSEGV, SIGFPE, SIGILL, SIGBUS and SIGABRT. Everything the handler
// needs is prepared here: the message line of each signal, the program's path (`message_program`;
// null or empty for none), its arguments and environment, and a stack of its own for the calling
// thread, where a stack overflow leaves no room to run it.
//
// The handler then does only what is safe in a signal handler: it writes one line to stderr,
// "Morli has stopped: signal SIGSEGV (invalid memory access)" and the like, starts the message
// program with that line (fork and exec, with none of the game's files open, so that the game's
// connection to the display closes with it), and ends the process at once by the signal's
// default action. The game's window and its hold on the keyboard go as the process ends; the
// message stays up on its own until the player closes it.
void install_crash_signals(const char* message_program);

