#pragma once

#include <string>

// Reads one line from standard input with a prompt on standard error; typed at a terminal it is
// not shown. The terminal shows what is typed again on every way out: the line ends, the input
// ends, or the program is interrupted or ended (Ctrl-C, Ctrl-\, a hang-up, a kill), in which
// case it then ends as the signal says.
std::string ReadHiddenLine(const char *prompt);
