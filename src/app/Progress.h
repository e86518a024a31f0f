#ifndef TARNEL_APP_PROGRESS_H
#define TARNEL_APP_PROGRESS_H

#include <ostream>

namespace tarnel::app {

// How a line loop shows that it is alive: a dot every dotEvery lines and,
// every countEvery lines, a tab, the count and unit on a line of its own.
struct ProgressStyle {
    unsigned long dotEvery;
    unsigned long countEvery;
    const char* unit;
    // Whether the count line is flushed as well as the dot before it.
    bool flushCountLine;
};

// The one progress reporter of the line loops.
class Progress {
public:
    // out may be null: nothing is reported then.
    Progress(std::ostream* out, const ProgressStyle& style) : _out(out), _style(style) {}

    void Start() const;
    // Call with the number of lines read so far.
    void Line(unsigned long count) const;
    void Total(unsigned long count) const;

private:
    std::ostream* _out;
    ProgressStyle _style;
};

}  // namespace tarnel::app

#endif
