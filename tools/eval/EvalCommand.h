#ifndef TARNEL_TOOLS_EVAL_EVALCOMMAND_H
#define TARNEL_TOOLS_EVAL_EVALCOMMAND_H

#include <ostream>
#include <string>
#include <vector>

namespace tarnel::detail {

// "tarnel-eval TASK --gold GOLD --sys SYS [--train-words TRAIN] [-e utf8|gbk]":
// compares a system file with a gold file and prints one "name value" figure
// per line. Without -e the files are read as UTF-8 when both are valid UTF-8,
// else as GBK; the choice is reported on standard error.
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
    void ChooseEncoding();
    int Segmentation(const std::string& prefix, bool tagged, bool wideSpaces, std::ostream& out);
    int Tagging(std::ostream& out);
    int Entities(std::ostream& out);

    std::string _task;
    std::string _gold;
    std::string _system;
    std::string _trainWords;
    std::string _encoding;
    bool _utf8 = false;
};

}  // namespace tarnel::detail

#endif
