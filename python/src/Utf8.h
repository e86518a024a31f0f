#ifndef TARNEL_PYTHON_UTF8_H
#define TARNEL_PYTHON_UTF8_H

#include <pybind11/pybind11.h>

#include <string>

namespace tarnel_python {

namespace py = pybind11;

// The UTF-8 bytes of a Python str; any other type raises TypeError naming
// the function and the argument. A str that UTF-8 cannot encode (a lone
// surrogate) raises UnicodeEncodeError.
std::string StrToUtf8(py::handle text, const char* function, const char* argument);

// A Python str from UTF-8 bytes that came out of the analyser; errors is
// Python's name of what to do with bytes that are not UTF-8.
py::str Utf8ToStr(const std::string& text, const char* errors = "strict");

// Whether a Python str holds white space anywhere.
bool HasSpace(py::handle text);

}  // namespace tarnel_python

#endif
