#ifndef TARNEL_PYTHON_MODE_H
#define TARNEL_PYTHON_MODE_H

#include "tarnel/Analyzer.h"
#include "tarnel/Task.h"

namespace tarnel_python {

// What a Python call asks of the analyser and what it gives back.
enum class Output { Words, Pairs, Spans };

struct Mode {
    tarnel::Task task;
    Output output;
    tarnel::Granularity granularity = tarnel::Granularity::Word;
};

}  // namespace tarnel_python

#endif
