#include "TextAnalysis.h"

namespace tarnel_python {

namespace {

void AppendShifted(std::vector<tarnel::Token>& into, std::vector<tarnel::Token>&& tokens, size_t shift) {
    for (tarnel::Token& token : tokens) {
        token.begin += shift;
        token.end += shift;
        into.push_back(std::move(token));
    }
}

}  // namespace

std::vector<tarnel::Token> AnalyzeText(tarnel::Analyzer& analyzer, tarnel::Task task, const std::string& text) {
    const size_t firstBreak = text.find('\n');
    if (firstBreak == std::string::npos) {
        return analyzer.Analyze(task, text);
    }
    std::vector<tarnel::Token> tokens;
    size_t start = 0;
    while (start <= text.size()) {
        size_t stop = text.find('\n', start);
        if (stop == std::string::npos) {
            stop = text.size();
        }
        AppendShifted(tokens, analyzer.Analyze(task, text.substr(start, stop - start)), start);
        start = stop + 1;
    }
    return tokens;
}

}  // namespace tarnel_python
