// fugax-cli: the headless front end of Fugax.
#include "cli_app.h"

int main(int argc, char** argv) { return fugaxcli::RunFugaxCli(argc, argv); }
