/*
 * Converts between Python str and UTF-8 bytes through the CPython API and looks for white space in
 * a str. A failed API call has already set the Python error, which error_already_set carries on as
 * a C++ exception.
 */
#include "Utf8.h"

namespace tarnel_python {

std::string StrToUtf8(py::handle text, const char* function, const char* argument) {
    if (!PyUnicode_Check(text.ptr())) {
        throw py::type_error(std::string(function) + "() " + argument + " must be str, not " +
                             Py_TYPE(text.ptr())->tp_name);
    }
    Py_ssize_t size = 0;
    // The buffer belongs to the str object, so the bytes are copied out; the size keeps embedded
    // null characters.
    const char* bytes = PyUnicode_AsUTF8AndSize(text.ptr(), &size);
    if (bytes == nullptr) {
        throw py::error_already_set();
    }
    return std::string(bytes, static_cast<size_t>(size));
}

py::str Utf8ToStr(const std::string& text, const char* errors) {
    PyObject* str = PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), errors);
    if (str == nullptr) {
        throw py::error_already_set();
    }
    return py::reinterpret_steal<py::str>(str);
}

// These macros check no type: text must already be a str.
bool HasSpace(py::handle text) {
    const Py_ssize_t length = PyUnicode_GET_LENGTH(text.ptr());
    const int kind = PyUnicode_KIND(text.ptr());
    const void* data = PyUnicode_DATA(text.ptr());
    for (Py_ssize_t i = 0; i < length; ++i) {
        if (Py_UNICODE_ISSPACE(PyUnicode_READ(kind, data, i))) {
            return true;
        }
    }
    return false;
}

}  // namespace tarnel_python
