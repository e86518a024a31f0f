#include "Pipe.h"

#include "Results.h"
#include "Utf8.h"

namespace tarnel_python {

namespace {

// Enough texts per batch that handing them out costs little next to the
// analysis, few enough that the first result comes soon.
constexpr size_t kTextsPerBatch = 64;
// Batches out per thread: one being analysed, one waiting.
constexpr size_t kBatchesPerThread = 2;

// Marks the iterator busy for one call: a second thread calling next() on
// it meanwhile (while the GIL is released) gets an error instead of a race.
class RunningGuard {
public:
    explicit RunningGuard(bool& running) : _running(running) {
        if (_running) {
            throw py::value_error("pipe iterator already executing");
        }
        _running = true;
    }
    ~RunningGuard() { _running = false; }

private:
    bool& _running;
};

}  // namespace

Pipe::Pipe(const tarnel::AnalyzerPool& pool, Mode mode, py::iterator texts, size_t threads)
    : _mode(mode),
      _texts(std::move(texts)),
      _batchesInFlight(kBatchesPerThread * threads),
      _pool(pool, threads) {}

py::object Pipe::Next() {
    RunningGuard guard(_running);
    while (_position == _current.texts.size()) {
        if (!NextBatch()) {
            if (_textsError) {
                std::exception_ptr error = _textsError;
                _textsError = nullptr;
                std::rethrow_exception(error);
            }
            throw py::stop_iteration();
        }
    }
    const size_t index = _position++;
    const py::object source = _currentSources[index];
    return ToPython(_mode.output, source, _current.texts[index], _current.results[index]);
}

bool Pipe::NextBatch() {
    _current = tarnel::OrderedPool::Batch();
    _position = 0;
    TopUp();
    if (_inFlight.empty()) {
        return false;
    }
    _currentSources = std::move(_inFlight.front());
    _inFlight.pop_front();
    {
        py::gil_scoped_release release;
        _current = _pool.Take();
    }
    // The workers go on with the next texts while this batch is handed out.
    TopUp();
    return true;
}

void Pipe::TopUp() {
    while (!_textsDone && _inFlight.size() < _batchesInFlight) {
        ReadBatch();
    }
}

void Pipe::ReadBatch() {
    tarnel::OrderedPool::Batch batch;
    batch.task = _mode.task;
    batch.granularity = _mode.granularity;
    batch.texts.reserve(kTextsPerBatch);
    py::list sources;
    try {
        while (batch.texts.size() < kTextsPerBatch) {
            if (_texts == py::iterator::sentinel()) {
                _textsDone = true;
                break;
            }
            batch.texts.push_back(StrToUtf8(*_texts, "pipe", "texts item"));
            sources.append(*_texts);
            ++_texts;
        }
    } catch (...) {
        _textsDone = true;
        _textsError = std::current_exception();
    }
    if (batch.texts.empty()) {
        return;
    }
    _pool.Submit(std::move(batch));
    _inFlight.push_back(std::move(sources));
}

}  // namespace tarnel_python
