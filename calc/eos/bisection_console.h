#pragma once
// The console pause of the bisection: a message written to the console, then
// one line read from it and discarded. It is the only output of the
// calculation besides the reports.

#include <cstdio>
#include <initializer_list>
#include <string_view>

namespace gascalc {

// Where the pause writes and reads. Standard output and standard input by
// default; a front end that writes a report to standard output points Output
// at standard error so that the report stays clean.
struct ConsoleStreams {
  std::FILE* Output = stdout;
  std::FILE* Input = stdin;
};
extern ConsoleStreams BisectionConsole;

// Writes each line followed by a line feed, flushes, then reads and discards
// one line of input; returns at once at the end of the input.
void PauseWithMessage(std::initializer_list<std::string_view> lines);

}  // namespace gascalc
