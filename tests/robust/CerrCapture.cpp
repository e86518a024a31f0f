#include "robust/CerrCapture.h"

#include <iostream>

namespace Tarnel {

CerrCapture::CerrCapture() : _saved(std::cerr.rdbuf(_text.rdbuf())) {}

CerrCapture::~CerrCapture() { std::cerr.rdbuf(_saved); }

}  // namespace Tarnel
