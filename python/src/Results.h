#ifndef TARNEL_PYTHON_RESULTS_H
#define TARNEL_PYTHON_RESULTS_H

#include <pybind11/pybind11.h>

#include <string>
#include <vector>

#include "Mode.h"
#include "tarnel/Analyzer.h"

namespace tarnel_python {

namespace py = pybind11;

// The Python form of the analysis of one text: a list of words, of (word,
// tag) pairs, or of (word, start, end) with offsets in characters of the
// text, over all its lines. source is the Python str that utf8 was encoded
// from, or a null handle when there is none.
py::list ToPython(Output output, py::handle source, const std::string& utf8,
                  const std::vector<tarnel::TextLine>& lines);
// The same for tokens of no one text (every word is decoded).
py::list ToPython(Output output, const std::vector<tarnel::Token>& tokens);

}  // namespace tarnel_python

#endif
