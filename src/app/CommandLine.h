#ifndef TARNEL_APP_COMMANDLINE_H
#define TARNEL_APP_COMMANDLINE_H

namespace tarnel::app {

// The tarnel program: parses the arguments, loads the models and runs the
// task; returns the exit status.
int RunCommandLine(int argc, char** argv);

}  // namespace tarnel::app

#endif
