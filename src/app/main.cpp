#include "app/CommandLine.h"

int main(int argc, char** argv) { return tarnel::detail::RunCommandLine(argc, argv); }
