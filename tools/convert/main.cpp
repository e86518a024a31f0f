/*
 * Hands the command line to ConvertCommand and exits with its status.
 */
#include "ConvertCommand.h"

int main(int argc, char** argv) { return tarnel::detail::ConvertCommand::Run(argc, argv); }
