#include "Results.h"

#include "Utf8.h"
#include "WordMaker.h"

namespace tarnel_python {

namespace {

// The words between the single spaces of the analyser's output: one
// decoding and one split for the whole text, both Python's own.
py::list SplitWords(const std::string& words) {
    if (words.empty()) {
        return py::list();
    }
    const py::str decoded = Utf8ToStr(words);
    auto pieces = py::reinterpret_steal<py::list>(PyUnicode_Split(decoded.ptr(), py::str(" ").ptr(), -1));
    if (!pieces) {
        throw py::error_already_set();
    }
    return pieces;
}

py::list FromTokens(Output output, py::handle source, const std::string& utf8,
                    const std::vector<tarnel::Token>& tokens) {
    WordMaker words(source, utf8);
    py::list result(tokens.size());
    for (size_t i = 0; i < tokens.size(); ++i) {
        py::str word = words.Make(tokens[i]);
        if (output == Output::Spans) {
            result[i] = py::make_tuple(std::move(word), words.Start(), words.End());
        } else {
            result[i] = py::make_tuple(std::move(word), Utf8ToStr(tokens[i].tag));
        }
    }
    return result;
}

}  // namespace

py::list ToPython(Output output, py::handle source, const std::string& utf8, const Analysis& analysis) {
    if (output == Output::Words) {
        return SplitWords(analysis.words);
    }
    return FromTokens(output, source, utf8, analysis.tokens);
}

}  // namespace tarnel_python
