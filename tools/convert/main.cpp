#include "ConvertCommand.h"

int main(int argc, char** argv) { return Tarnel::ConvertCommand::Run(argc, argv); }
