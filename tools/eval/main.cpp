/*
 * Passes the words after the program name to EvalCommand, whose result becomes the exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "EvalCommand.h"

int main(int argc, char** argv) {
    tarnel::detail::EvalCommand command;
    return command.Run(std::vector<std::string>(argv + 1, argv + argc), std::cout);
}
