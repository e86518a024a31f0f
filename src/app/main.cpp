#include "app/CommandLine.h"

int main(int argc, char** argv) { return Tarnel::RunCommandLine(argc, argv); }
