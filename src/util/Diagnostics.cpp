#include "util/Diagnostics.h"

#include <iostream>

namespace tarnel::detail {

namespace {

thread_local DiagnosticCapture* t_capture = nullptr;

}  // namespace

std::ostream& Diag() { return t_capture ? t_capture->_stream : std::cerr; }

void NoteFault(const std::string& file, long long offset, int line) {
    if (!t_capture || t_capture->_faultNoted) return;
    t_capture->_fault = FaultPlace{file, offset, line};
    t_capture->_faultNoted = true;
}

DiagnosticCapture::DiagnosticCapture(std::ostream* echo) : _buffer(echo), _stream(&_buffer), _outer(t_capture) {
    t_capture = this;
}

DiagnosticCapture::~DiagnosticCapture() { t_capture = _outer; }

DiagnosticCapture::TeeBuffer::int_type DiagnosticCapture::TeeBuffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    text += traits_type::to_char_type(c);
    if (echo) echo->put(traits_type::to_char_type(c));
    return c;
}

std::streamsize DiagnosticCapture::TeeBuffer::xsputn(const char* s, std::streamsize n) {
    text.append(s, static_cast<size_t>(n));
    if (echo) echo->write(s, n);
    return n;
}

int DiagnosticCapture::TeeBuffer::sync() {
    if (echo) echo->flush();
    return 0;
}

}  // namespace tarnel::detail
