/*
 * Hands the arguments to RunCommandLine and returns its result as the exit status.
 */
#include "app/CommandLine.h"

int main(int argc, char** argv) { return tarnel::app::RunCommandLine(argc, argv); }
