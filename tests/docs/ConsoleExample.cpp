/*
 * Splits a console block into commands with their expected output, and builds a bash script that
 * writes each command's actual output to a file named after its step.
 */
#include "ConsoleExample.h"

#include <sstream>

namespace tarnel::detail {

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool IsBuildStep(const std::string& command) { return command.rfind("cmake ", 0) == 0; }

}  // namespace

ConsoleExample::ConsoleExample(const std::string& block) {
    std::istringstream in(block);
    bool continued = false;
    for (std::string line; std::getline(in, line);) {
        if (continued) {
            // Keeps the line break after the backslash, so bash does the joining itself.
            _steps.back().command += "\n" + line;
        } else if (line.rfind("$ ", 0) == 0) {
            _steps.push_back({line.substr(2), ""});
        } else if (!_steps.empty()) {
            _steps.back().output += line + "\n";
        }
        continued = EndsWith(line, "\\");
    }
    for (Step& step : _steps) step.output = WithoutTrailingBlanks(step.output);
}

bool ConsoleExample::Checked(const Step& step) { return !IsBuildStep(step.command) && !EndsWith(step.command, "&"); }

std::string ConsoleExample::Script(const std::string& directory) const {
    std::string script = "set -eo pipefail\ntrap 'kill $(jobs -p) 2>/dev/null || true; wait' EXIT\n";
    for (size_t i = 0; i < _steps.size(); ++i) {
        if (IsBuildStep(_steps[i].command)) continue;
        // The line break before the brace ends the command even after '&', where a semicolon would
        // be a syntax error. Files keep the step's index, so a skipped build step leaves a gap.
        script += "{ " + _steps[i].command + "\n} >'" + directory + "/" + std::to_string(i) + "'\n";
    }
    return script;
}

std::string WithoutTrailingBlanks(const std::string& text) {
    std::istringstream in(text);
    std::string result;
    bool first = true;
    for (std::string line; std::getline(in, line); first = false) {
        // In a line of blanks nothing is found, and npos + 1 wraps to 0, which erases everything.
        line.erase(line.find_last_not_of(" \t") + 1);
        result += (first ? "" : "\n") + line;
    }
    return result;
}

}  // namespace tarnel::detail
