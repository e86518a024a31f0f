/*
 * Analyses one text line by line and gathers the answers in one Analysis. AnalyzeText picks the
 * form from mode.output, and AnalyzeLine then either joins the analyser's output lines with single
 * spaces or collects tokens.
 */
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

void AnalyzeLine(tarnel::Analyzer& analyzer, Mode mode, const std::string& line, size_t offset, Analysis& into) {
    if (into.asLine) {
        const std::string words = analyzer.Line(mode.task, line);
        // Trailing spaces are cut, and output of nothing but spaces is dropped, so exactly one
        // space joins two lines.
        const size_t last = words.find_last_not_of(' ');
        if (last == std::string::npos) {
            return;
        }
        if (!into.line.empty()) {
            into.line += ' ';
        }
        into.line.append(words, 0, last + 1);
    } else {
        AppendShifted(into.tokens, analyzer.Analyze(mode.task, line), offset);
    }
}

}  // namespace

Analysis AnalyzeText(tarnel::Analyzer& analyzer, Mode mode, const std::string& text) {
    Analysis analysis;
    analysis.asLine = mode.output != Output::Spans;
    if (text.find('\n') == std::string::npos) {
        AnalyzeLine(analyzer, mode, text, 0, analysis);
        return analysis;
    }
    size_t start = 0;
    // The <= gives a text that ends in a line break an empty last line: for "a\n" start goes 0, 2,
    // 3 and the lines are "a" and "".
    while (start <= text.size()) {
        size_t stop = text.find('\n', start);
        if (stop == std::string::npos) {
            stop = text.size();
        }
        AnalyzeLine(analyzer, mode, text.substr(start, stop - start), start, analysis);
        start = stop + 1;
    }
    return analysis;
}

}  // namespace tarnel_python
