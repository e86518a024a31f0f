#ifndef TARNEL_PYTHON_TEXTANALYSIS_H
#define TARNEL_PYTHON_TEXTANALYSIS_H

#include <string>
#include <vector>

#include "tarnel/Analyzer.h"

namespace tarnel_python {

// What a Python call asks of the analyser and what it gives back.
enum class Output { Words, Pairs, Spans };

struct Mode {
    tarnel::Task task;
    Output output;
};

// The analyser's answer for one text: without offsets the command line's
// output (words or word/tag between single spaces), which is the cheapest to
// turn into Python strings; with offsets the tokens.
struct Analysis {
    bool asLine = false;
    std::string line;
    std::vector<tarnel::Token> tokens;
};

// The analyser works on one line at a time: a text that spans several lines
// is analysed line by line, as the command line does with a file, and the
// offsets of every token are made relative to the whole text.
Analysis AnalyzeText(tarnel::Analyzer& analyzer, Mode mode, const std::string& text);

}  // namespace tarnel_python

#endif
