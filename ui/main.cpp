// fugax: the desktop program of Fugax.
#include "fugaxRun.h"

int main(int argc, char** argv) { return RunFugax(argc, argv); }
