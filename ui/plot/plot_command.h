#pragma once
// fugax --plot REPORT OUT.png|OUT.svg: draws the plot of a report file into a
// picture without opening a window, for scripted runs.

// Whether "--plot" is among the program's arguments.
bool IsPlotCommand(int argc, char** argv);

// Runs the command on Qt's offscreen platform. Returns the exit status: 0
// when the picture is written; 1, with a message on standard error, for
// wrong arguments, an unknown picture format, a report file that cannot be
// read, text that is not a report, or a picture that cannot be written.
int RunPlotCommand(int argc, char** argv);
