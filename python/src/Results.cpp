#include "Results.h"

#include "CharOffsets.h"
#include "Utf8.h"

namespace tarnel_python {

namespace {

py::list Words(const std::vector<tarnel::Token>& tokens) {
    py::list words(tokens.size());
    for (size_t i = 0; i < tokens.size(); ++i) {
        words[i] = Utf8ToStr(tokens[i].text);
    }
    return words;
}

py::list Pairs(const std::vector<tarnel::Token>& tokens) {
    py::list pairs(tokens.size());
    for (size_t i = 0; i < tokens.size(); ++i) {
        pairs[i] = py::make_tuple(Utf8ToStr(tokens[i].text), Utf8ToStr(tokens[i].tag));
    }
    return pairs;
}

py::list Spans(const std::string& text, const std::vector<tarnel::Token>& tokens) {
    CharOffsets offsets(text);
    py::list spans(tokens.size());
    for (size_t i = 0; i < tokens.size(); ++i) {
        const size_t start = offsets.At(tokens[i].begin);
        const size_t end = offsets.At(tokens[i].end);
        spans[i] = py::make_tuple(Utf8ToStr(tokens[i].text), start, end);
    }
    return spans;
}

}  // namespace

py::list ToPython(Output output, const std::string& text, const std::vector<tarnel::Token>& tokens) {
    switch (output) {
        case Output::Words:
            return Words(tokens);
        case Output::Pairs:
            return Pairs(tokens);
        case Output::Spans:
            return Spans(text, tokens);
    }
    return py::list();
}

}  // namespace tarnel_python
