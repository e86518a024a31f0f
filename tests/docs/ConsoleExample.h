#ifndef TARNEL_TESTS_DOCS_CONSOLEEXAMPLE_H
#define TARNEL_TESTS_DOCS_CONSOLEEXAMPLE_H

#include <string>
#include <vector>

namespace tarnel::detail {

// A console block of the documentation as a shell session: a line "$ command"
// (continued on the next line while it ends with a backslash), then the
// lines it prints on standard output.
class ConsoleExample {
public:
    struct Step {
        std::string command;
        std::string output;  // its expected standard output, lines without trailing blanks
    };

    explicit ConsoleExample(const std::string& block);

    const std::vector<Step>& Steps() const { return _steps; }

    // A bash script that runs the steps in order and stops at the first that
    // fails; step i's standard output goes to directory/i. A build step
    // (a cmake command) is left out: the test runs on a build that has every
    // target, and a step in the background (ending with '&') is not checked.
    // Jobs still running at the end are stopped.
    std::string Script(const std::string& directory) const;

    // Whether the step's output is compared.
    static bool Checked(const Step& step);

private:
    std::vector<Step> _steps;
};

// text with the blanks at the end of each line dropped, and its final line break.
std::string WithoutTrailingBlanks(const std::string& text);

}  // namespace tarnel::detail

#endif
