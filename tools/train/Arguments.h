#ifndef TARNEL_TOOLS_TRAIN_ARGUMENTS_H
#define TARNEL_TOOLS_TRAIN_ARGUMENTS_H

#include <map>
#include <string>
#include <vector>

namespace tarnel::detail {

// Command words of a subcommand: "--name value" options and positional words.
// Every problem is written as one line to standard error.
class Arguments {
public:
    // Accepts only the listed option names (given without "--", or "-" for a
    // one-letter name); each takes one value.
    bool Parse(const std::vector<std::string>& words, const std::vector<std::string>& optionNames);

    bool Has(const std::string& name) const;
    std::string GetString(const std::string& name, const std::string& fallback) const;
    // The option's value as an integer of at least minimum, or fallback when absent.
    bool GetInt(const std::string& name, int fallback, int minimum, int& value) const;
    // The option's value as a number above zero, or fallback when absent.
    bool GetPositive(const std::string& name, double fallback, double& value) const;
    // The option's value as a number in [0, 1], or fallback when absent.
    bool GetFraction(const std::string& name, double fallback, double& value) const;
    // Writes "Missing --name" when the option is absent.
    bool Require(const std::string& name) const;
    // Writes "No corpus given" when no positional word names one.
    bool RequireCorpus() const;

    const std::vector<std::string>& Positional() const { return _positional; }

private:
    bool GetNumber(const std::string& name, double& value) const;

    std::map<std::string, std::string> _options;
    std::vector<std::string> _positional;
};

}  // namespace tarnel::detail

#endif
