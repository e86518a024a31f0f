#ifndef TARNEL_PYTHON_RESULTS_H
#define TARNEL_PYTHON_RESULTS_H

#include <pybind11/pybind11.h>

#include <string>

#include "TextAnalysis.h"

namespace tarnel_python {

namespace py = pybind11;

// The Python form of one result: a list of words, of (word, tag) pairs, or
// of (word, start, end) with offsets in characters of the text. source is
// the Python str that utf8 was encoded from, or a null handle when there is
// none.
py::list ToPython(Output output, py::handle source, const std::string& utf8, const Analysis& analysis);

}  // namespace tarnel_python

#endif
