#ifndef TARNEL_TESTS_ROBUST_CERRCAPTURE_H
#define TARNEL_TESTS_ROBUST_CERRCAPTURE_H

#include <sstream>
#include <streambuf>
#include <string>

namespace tarnel::detail {

// Collects what std::cerr receives while the object lives, so a check can
// ask whether a failing loader explained itself.
class CerrCapture {
public:
    CerrCapture();
    ~CerrCapture();
    CerrCapture(const CerrCapture&) = delete;
    CerrCapture& operator=(const CerrCapture&) = delete;

    std::string Text() const { return _text.str(); }

private:
    std::ostringstream _text;
    std::streambuf* _saved;
};

}  // namespace tarnel::detail

#endif
