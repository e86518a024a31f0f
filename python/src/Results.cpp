#include "Results.h"

#include "Utf8.h"
#include "WordMaker.h"

namespace tarnel_python {

py::list ToPython(Output output, py::handle source, const std::string& utf8,
                  const std::vector<tarnel::Token>& tokens) {
    WordMaker words(source, utf8);
    py::list result(tokens.size());
    for (size_t i = 0; i < tokens.size(); ++i) {
        py::str word = words.Make(tokens[i]);
        switch (output) {
            case Output::Words:
                result[i] = std::move(word);
                break;
            case Output::Pairs:
                result[i] = py::make_tuple(std::move(word), Utf8ToStr(tokens[i].tag));
                break;
            case Output::Spans:
                result[i] = py::make_tuple(std::move(word), words.Start(), words.End());
                break;
        }
    }
    return result;
}

}  // namespace tarnel_python
