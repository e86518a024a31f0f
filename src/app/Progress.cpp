/*
 * Prints a heading, then dots and periodic counts, then a total; a null stream silences all three.
 */
#include "app/Progress.h"

namespace tarnel::app {

void Progress::Start() const {
    if (_out) *_out << "Processing:" << std::endl;
}

void Progress::Line(unsigned long count) const {
    if (!_out || count % _style.dotEvery != 0) return;
    *_out << '.' << std::flush;
    // Reached only on dot lines, so countEvery should be a multiple of dotEvery: with 100 and
    // 5000, the count follows the 50th dot.
    if (count % _style.countEvery != 0) return;
    *_out << '\t' << count << _style.unit << '\n';
    if (_style.flushCountLine) _out->flush();
}

void Progress::Total(unsigned long count) const {
    if (_out) *_out << '\n' << count << " sentences in total." << std::endl;
}

}  // namespace tarnel::app
