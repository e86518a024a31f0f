// Engine's sentences and keywords.
#include <vector>

#include "Engine.h"
#include "Utf8.h"
#include "tarnel/Sentences.h"

namespace tarnel_python {

namespace {

// An empty result stands for None, the default tags, which is why an iterable without items is
// refused. A str is refused too, since "nr" would otherwise be read as the two tags "n" and "r".
std::vector<std::string> TagsOf(py::handle allowPos) {
    std::vector<std::string> tags;
    if (allowPos.is_none()) return tags;
    if (PyUnicode_Check(allowPos.ptr()) || !py::isinstance<py::iterable>(allowPos)) {
        throw py::type_error(std::string("keywords() allow_pos must be None or an iterable of str, not ") +
                             Py_TYPE(allowPos.ptr())->tp_name);
    }
    for (py::handle tag : allowPos) tags.push_back(StrToUtf8(tag, "keywords", "allow_pos item"));
    if (tags.empty()) throw py::value_error("keywords() allow_pos must name a tag, or be None for the default");
    return tags;
}

}  // namespace

// Builds the table on first use, under the lock so that it is built once. The caller gets its own
// shared_ptr and keeps its table even when another is set meanwhile.
std::shared_ptr<const tarnel::KeywordTable> Engine::KeywordTable() {
    std::lock_guard<std::mutex> hold(_keywordsLock);
    if (!_keywordTable) _keywordTable = tarnel::KeywordTable::Of(*_pool.Models());
    return _keywordTable;
}

py::list Engine::Sentences(py::handle text, const char* function) {
    const std::string utf8 = StrToUtf8(text, function, "text");
    std::vector<tarnel::SentenceSpan> spans;
    {
        py::gil_scoped_release release;
        spans = tarnel::SplitSentences(*_pool.Models(), utf8, tarnel::Encoding::Utf8);
    }
    py::list sentences;
    for (const tarnel::SentenceSpan& span : spans) {
        // Python slices a str by code points, so the character offsets fit and byte offsets would
        // not: two 3-byte characters end at byte 6 but at character 2.
        py::object piece = text[py::slice(static_cast<py::ssize_t>(span.charBegin),
                                          static_cast<py::ssize_t>(span.charEnd), 1)];
        sentences.append(py::make_tuple(piece, span.charBegin, span.charEnd));
    }
    return sentences;
}

py::list Engine::Keywords(py::handle text, long long k, const std::string& method, py::handle allowPos) {
    if (k < 0) throw py::value_error("keywords() k must be 0 (every candidate) or more, got " + std::to_string(k));
    tarnel::KeywordRequest request;
    if (!tarnel::KeywordMethodByName(method, request.method)) {
        throw py::value_error("keywords() method must be 'tfidf' or 'textrank', got '" + method + "'");
    }
    request.k = static_cast<size_t>(k);
    request.allowPos = TagsOf(allowPos);
    const std::string utf8 = StrToUtf8(text, "keywords", "text");
    // The request holds a bare pointer, so this shared_ptr must live until the extraction ends:
    // with the GIL released, another thread may replace _keywordTable.
    const std::shared_ptr<const tarnel::KeywordTable> table = KeywordTable();
    request.table = table.get();
    std::vector<tarnel::Keyword> keywords;
    {
        tarnel::AnalyzerPool::Lease analyzer = _pool.Borrow();
        py::gil_scoped_release release;
        keywords = tarnel::ExtractKeywords(*analyzer, utf8, request);
    }
    py::list result;
    for (const tarnel::Keyword& keyword : keywords) {
        result.append(py::make_tuple(Utf8ToStr(keyword.word, "replace"), keyword.weight));
    }
    return result;
}

void Engine::SetIdf(const std::string& path) { ChangeKeywordTable(&tarnel::KeywordTable::WithIdf, path); }

void Engine::SetStopWords(const std::string& path) {
    ChangeKeywordTable(&tarnel::KeywordTable::WithStopWords, path);
}

// Derives a new table from the current one and then swaps it in, so running calls go on with the
// old table and a file that fails to load changes nothing.
void Engine::ChangeKeywordTable(KeywordTableChange change, const std::string& path) {
    const std::shared_ptr<const tarnel::KeywordTable> table = KeywordTable();
    std::shared_ptr<const tarnel::KeywordTable> changed;
    {
        py::gil_scoped_release release;
        changed = ((*table).*change)(path);
    }
    // Locked only after the GIL is back. Waiting for the GIL with the lock held could deadlock
    // with a thread that holds the GIL and waits in KeywordTable().
    std::lock_guard<std::mutex> hold(_keywordsLock);
    _keywordTable = changed;
}

}  // namespace tarnel_python
