/*
 * Chooses for each token between cutting the word out of the source str and decoding the token's
 * own bytes, with IsSlice as the test.
 */
#include "WordMaker.h"

#include "Utf8.h"

namespace tarnel_python {

WordMaker::WordMaker(py::handle source, const std::string& utf8) : _source(source), _utf8(utf8) {}

// The range tests come first: they keep the subtraction from wrapping and compare from throwing on
// a begin past the end.
bool WordMaker::IsSlice(const tarnel::Token& token) const {
    return token.begin <= token.end && token.end <= _utf8.size() && token.end - token.begin == token.text.size() &&
           _utf8.compare(token.begin, token.text.size(), token.text) == 0;
}

py::str WordMaker::Make(const tarnel::Token& token) const {
    if (!_source || !IsSlice(token)) {
        return Utf8ToStr(token.text);
    }
    PyObject* word = PyUnicode_Substring(_source.ptr(), static_cast<Py_ssize_t>(token.charBegin),
                                         static_cast<Py_ssize_t>(token.charEnd));
    if (word == nullptr) {
        throw py::error_already_set();
    }
    return py::reinterpret_steal<py::str>(word);
}

}  // namespace tarnel_python
