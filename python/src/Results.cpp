/*
 * Builds the Python lists of analysis results. Both ToPython forms pass each token through Item,
 * which makes the word with the list's one WordMaker and adds the tag or the character offsets as
 * output asks.
 */
#include "Results.h"

#include "Utf8.h"
#include "WordMaker.h"

namespace tarnel_python {

namespace {

py::object Item(Output output, WordMaker& words, const tarnel::Token& token) {
    py::str word = words.Make(token);
    switch (output) {
        case Output::Words:
            return std::move(word);
        case Output::Pairs:
            return py::make_tuple(std::move(word), Utf8ToStr(token.tag));
        case Output::Spans:
            break;
    }
    return py::make_tuple(std::move(word), token.charBegin, token.charEnd);
}

}  // namespace

py::list ToPython(Output output, py::handle source, const std::string& utf8,
                  const std::vector<tarnel::TextLine>& lines) {
    // The tokens are counted first because the list is created at its final length and its slots
    // are then filled by index.
    size_t count = 0;
    for (const tarnel::TextLine& line : lines) count += line.tokens.size();
    WordMaker words(source, utf8);
    py::list result(count);
    size_t i = 0;
    for (const tarnel::TextLine& line : lines) {
        for (const tarnel::Token& token : line.tokens) result[i++] = Item(output, words, token);
    }
    return result;
}

py::list ToPython(Output output, const std::vector<tarnel::Token>& tokens) {
    static const std::string kNoText;
    // The null source makes Make decode every word, so kNoText is never read.
    WordMaker words(py::handle(), kNoText);
    py::list result(tokens.size());
    for (size_t i = 0; i < tokens.size(); ++i) result[i] = Item(output, words, tokens[i]);
    return result;
}

}  // namespace tarnel_python
