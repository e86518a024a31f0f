#ifndef TARNEL_TOOLS_EVAL_EVALCOMMAND_H
#define TARNEL_TOOLS_EVAL_EVALCOMMAND_H

#include <ostream>
#include <string>
#include <vector>

namespace tarnel::detail {

// "tarnel-eval TASK --gold GOLD --sys SYS [--train-words TRAIN]": compares a
// system file with a gold file and prints one "name value" figure per line.
class EvalCommand {
public:
    static constexpr int kOk = 0;
    static constexpr int kFailed = 1;
    static constexpr int kUsage = 2;

    // args are the words after the program name; figures go to out, problems
    // and the usage text to standard error. Returns the exit status.
    int Run(const std::vector<std::string>& args, std::ostream& out);

private:
    bool Parse(const std::vector<std::string>& args);
    int Segmentation(const std::string& prefix, bool tagged, bool gbSpaces, std::ostream& out);
    int Tagging(std::ostream& out);

    std::string _task;
    std::string _gold;
    std::string _system;
    std::string _trainWords;
};

}  // namespace tarnel::detail

#endif
