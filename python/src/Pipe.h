#ifndef TARNEL_PYTHON_PIPE_H
#define TARNEL_PYTHON_PIPE_H

#include <pybind11/pybind11.h>

#include <cstddef>
#include <deque>
#include <exception>
#include <memory>

#include "Mode.h"
#include "tarnel/OrderedPool.h"

namespace tarnel_python {

namespace py = pybind11;

// The iterator that pipe() returns: reads the texts in batches, keeps the
// library's worker threads busy with the next batches while it hands out
// the results of the current one, in input order. A failure to read a text
// (not a str, or the input iterator raising) is raised after the results of
// the texts before it.
class Pipe {
public:
    // The workers are set up as the loans of pool are at this moment.
    Pipe(const tarnel::AnalyzerPool& pool, Mode mode, py::iterator texts, size_t threads);

    py::object Next();

private:
    void TopUp();
    void ReadBatch();
    bool NextBatch();

    Mode _mode;
    py::iterator _texts;
    size_t _batchesInFlight;
    bool _textsDone = false;
    std::exception_ptr _textsError;
    // The str objects of the texts of each batch the workers have, in
    // order (kept here: the workers never hold Python objects).
    std::deque<py::list> _inFlight;
    tarnel::OrderedPool::Batch _current;
    py::list _currentSources;
    size_t _position = 0;
    bool _running = false;
    tarnel::OrderedPool _pool;
};

}  // namespace tarnel_python

#endif
