#include "Results.h"

#include "Utf8.h"
#include "WordMaker.h"

namespace tarnel_python {

namespace {

// The pieces between the single spaces of the analyser's output line: one
// decoding and one split for the whole text, both Python's own.
py::list SplitLine(const std::string& line) {
    if (line.empty()) {
        return py::list();
    }
    const py::str decoded = Utf8ToStr(line);
    auto pieces = py::reinterpret_steal<py::list>(PyUnicode_Split(decoded.ptr(), py::str(" ").ptr(), -1));
    if (!pieces) {
        throw py::error_already_set();
    }
    return pieces;
}

py::str Substring(PyObject* text, Py_ssize_t start, Py_ssize_t end) {
    PyObject* part = PyUnicode_Substring(text, start, end);
    if (part == nullptr) {
        throw py::error_already_set();
    }
    return py::reinterpret_steal<py::str>(part);
}

// "word/tag" pieces split at their last slash, as the analyser writes them.
py::list SplitPairs(const std::string& line) {
    const py::list pieces = SplitLine(line);
    const Py_ssize_t count = PyList_GET_SIZE(pieces.ptr());
    py::list pairs(count);
    for (Py_ssize_t i = 0; i < count; ++i) {
        PyObject* piece = PyList_GET_ITEM(pieces.ptr(), i);
        const Py_ssize_t length = PyUnicode_GET_LENGTH(piece);
        const Py_ssize_t slash = PyUnicode_FindChar(piece, '/', 0, length, -1);
        if (slash < 0) {
            pairs[i] = py::make_tuple(py::reinterpret_borrow<py::str>(piece), py::str(""));
        } else {
            pairs[i] = py::make_tuple(Substring(piece, 0, slash), Substring(piece, slash + 1, length));
        }
    }
    return pairs;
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
    if (!analysis.asLine) {
        return FromTokens(output, source, utf8, analysis.tokens);
    }
    return output == Output::Words ? SplitLine(analysis.line) : SplitPairs(analysis.line);
}

}  // namespace tarnel_python
