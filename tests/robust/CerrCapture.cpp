/*
 * Points std::cerr at a string buffer on construction and back on destruction.
 */
#include "robust/CerrCapture.h"

#include <iostream>

namespace tarnel::detail {

// _text is declared before _saved, so its buffer already exists here.
CerrCapture::CerrCapture() : _saved(std::cerr.rdbuf(_text.rdbuf())) {}

CerrCapture::~CerrCapture() { std::cerr.rdbuf(_saved); }

}  // namespace tarnel::detail
