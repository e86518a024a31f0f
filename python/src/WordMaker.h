#ifndef TARNEL_PYTHON_WORDMAKER_H
#define TARNEL_PYTHON_WORDMAKER_H

#include <pybind11/pybind11.h>

#include <string>

#include "tarnel/Analyzer.h"

namespace tarnel_python {

namespace py = pybind11;

// Makes the Python str of each token of one text. A token whose bytes are
// the text's own at its offsets is cut out of the source str at its
// character offsets, which costs much less than decoding its UTF-8; any
// other (an English split that changed its bytes) is decoded.
class WordMaker {
public:
    // source may be a null handle: every word is decoded then.
    WordMaker(py::handle source, const std::string& utf8);

    py::str Make(const tarnel::Token& token) const;

private:
    bool IsSlice(const tarnel::Token& token) const;

    py::handle _source;
    const std::string& _utf8;
};

}  // namespace tarnel_python

#endif
