/*
 * Turns Python calls into analyser calls and the results back into Python objects. Arguments are
 * checked and copied to UTF-8 strings while the GIL is held; a text call then borrows an analyser
 * from a pool, releases the GIL for the analysis and takes it back before a Python result is
 * built. User words, rules and script are set on the main pool only, while entities use a second
 * pool with its own models.
 */
#include "Engine.h"

#include <stdexcept>
#include <vector>

#include "Results.h"
#include "Utf8.h"

namespace tarnel_python {

namespace {

constexpr long kMaxThreads = 1024;

// A str would pass as an iterable of its characters and bytes as one of ints, so both are refused
// before the general check. Other iterables, a generator included, are read once.
std::vector<std::string> WordsToUtf8(py::handle words) {
    if (PyUnicode_Check(words.ptr()) || PyBytes_Check(words.ptr()) || !py::isinstance<py::iterable>(words)) {
        throw py::type_error(std::string("tag_words() words must be a list of str, not ") +
                             Py_TYPE(words.ptr())->tp_name);
    }
    std::vector<std::string> utf8;
    for (py::handle word : words) {
        utf8.push_back(StrToUtf8(word, "tag_words", "words item"));
        if (utf8.back().empty() || HasSpace(word)) {
            throw py::value_error("tag_words() words must be non-empty and hold no white space, got " +
                                  py::repr(word).cast<std::string>());
        }
    }
    return utf8;
}

}  // namespace

Engine::Engine(const std::string& directory, const tarnel::ModelParts& parts) : _pool(Load(directory, parts), tarnel::Encoding::Utf8) {}

// Static, so the constructor can call it while _pool is still being built. It handles C++ values
// only, which lets the GIL stay released for the whole load.
std::shared_ptr<const tarnel::ModelSet> Engine::Load(const std::string& directory,
                                                     const tarnel::ModelParts& parts) {
    py::gil_scoped_release release;
    return tarnel::ModelSet::Load(directory, parts);
}

py::list Engine::Analyze(Mode mode, py::handle text, const char* function) {
    const std::string utf8 = StrToUtf8(text, function, "text");
    std::vector<tarnel::TextLine> lines;
    {
        // Locals are destroyed in reverse order, so at the end of the block the GIL is taken back
        // first and the analyser returned after it. ToPython must stay outside the block because
        // it needs the GIL.
        tarnel::AnalyzerPool::Lease analyzer = _pool.Borrow();
        py::gil_scoped_release release;
        lines = analyzer->AnalyzeText(mode.task, utf8, mode.granularity);
    }
    return ToPython(mode.output, text, utf8, lines);
}

py::list Engine::TagWords(py::handle words) {
    const std::vector<std::string> utf8 = WordsToUtf8(words);
    if (utf8.empty()) {
        return py::list();
    }
    std::vector<tarnel::Token> tokens;
    {
        tarnel::AnalyzerPool::Lease analyzer = _pool.Borrow();
        py::gil_scoped_release release;
        tokens = analyzer->TagWords(utf8);
    }
    return ToPython(Output::Pairs, tokens);
}

std::vector<EntitySpan> Engine::Entities(tarnel::Task task, py::handle text, const char* function) {
    const std::string utf8 = StrToUtf8(text, function, "text");
    if (!_entityPool) {
        tarnel::ModelParts parts = tarnel::ModelParts::For(task);
        _entityPool = std::make_unique<tarnel::AnalyzerPool>(Load(Directory(), parts), tarnel::Encoding::Utf8);
    }
    std::vector<EntitySpan> spans;
    tarnel::AnalyzerPool::Lease analyzer = _entityPool->Borrow();
    py::gil_scoped_release release;
    // Entity offsets count from the start of the line passed in, so the code points before that
    // line are added. With a first line of one 3-byte character and a newline, the second begins
    // at byte 4 with chars at 2, and an entity at 0 in it starts at 2. The count carries on from
    // line to line, which relies on lines coming in text order.
    size_t chars = 0;
    size_t byte = 0;
    for (const tarnel::LineSpan& line : tarnel::SplitLines(utf8)) {
        // Code points: the bytes that do not continue a character.
        for (; byte < line.begin; ++byte) chars += (static_cast<unsigned char>(utf8[byte]) & 0xC0) != 0x80 ? 1 : 0;
        for (const tarnel::Entity& entity : analyzer->Entities(task, utf8.substr(line.begin, line.end - line.begin))) {
            spans.push_back(EntitySpan{entity.text, entity.type, chars + entity.charBegin, chars + entity.charEnd});
        }
    }
    return spans;
}

std::unique_ptr<Pipe> Engine::MakePipe(Mode mode, py::handle texts, long threads) {
    if (PyUnicode_Check(texts.ptr()) || PyBytes_Check(texts.ptr()) || !py::isinstance<py::iterable>(texts)) {
        throw py::type_error(std::string("pipe() texts must be an iterable of str, not ") +
                             Py_TYPE(texts.ptr())->tp_name);
    }
    // Checked before the cast to size_t, which would turn a negative number into a huge one. The
    // pipe keeps up to two batches of 64 texts per thread, so 1024 threads can mean 131072 texts
    // read ahead.
    if (threads < 1 || threads > kMaxThreads) {
        throw py::value_error("pipe() threads must be from 1 to " + std::to_string(kMaxThreads) + ", got " +
                              std::to_string(threads));
    }
    return std::make_unique<Pipe>(_pool, mode, py::iter(texts), static_cast<size_t>(threads));
}

void Engine::LoadUserDictionary(const std::string& path) {
    py::gil_scoped_release release;
    // The file is loaded before the pool is touched, so a load that throws leaves the words in use
    // as they were.
    _pool.SetUserDictionary(tarnel::UserDictionary::Load(path, tarnel::Encoding::Utf8));
}

void Engine::AddWord(py::handle word, py::handle tag) {
    const std::string utf8 = StrToUtf8(word, "add_word", "word");
    const std::string tagUtf8 = tag.is_none() ? std::string() : StrToUtf8(tag, "add_word", "tag");
    // None reaches the pool as an empty tag, so an empty str is refused here and cannot pass for
    // None.
    if (!tag.is_none() && (tagUtf8.empty() || HasSpace(tag))) {
        throw py::value_error("add_word() tag must be None or a non-empty str without white space, got " +
                              py::repr(tag).cast<std::string>());
    }
    try {
        _pool.AddWord(utf8, tagUtf8);
    } catch (const std::invalid_argument& bad) {
        throw py::value_error(std::string("add_word() ") + bad.what());
    }
}

void Engine::DelWord(py::handle word) {
    const std::string utf8 = StrToUtf8(word, "del_word", "word");
    try {
        _pool.DeleteWord(utf8);
    } catch (const std::invalid_argument& bad) {
        throw py::value_error(std::string("del_word() ") + bad.what());
    }
}

void Engine::LoadUserLexicon(const std::string& path) {
    py::gil_scoped_release release;
    _pool.SetUserLexicon(tarnel::UserLexicon::Load(path, tarnel::Encoding::Utf8));
}

void Engine::AddLexiconWord(py::handle word, long long frequency, py::handle tag) {
    const std::string utf8 = StrToUtf8(word, "add_lexicon_word", "word");
    const std::string tagUtf8 = StrToUtf8(tag, "add_lexicon_word", "tag");
    try {
        _pool.AddLexiconWord(utf8, frequency, tagUtf8);
    } catch (const std::invalid_argument& bad) {
        throw py::value_error(std::string("add_lexicon_word() ") + bad.what());
    }
}

std::string Engine::Directory() const { return _pool.Models()->Directory(); }

void Engine::SetRules(const std::string& name, const char* function) {
    tarnel::Rules rules;
    if (!tarnel::RulesByName(name, rules)) {
        throw py::value_error(std::string(function) + "() rules must be \"web\", \"ud\" or \"none\", got " + name);
    }
    _pool.SetRules(rules);
}

void Engine::SetScript(const std::string& name, const char* function) {
    tarnel::Script script;
    // An unknown name throws before the pool is touched, so the script in use stays.
    if (!tarnel::ScriptByName(name, script)) {
        throw py::value_error(std::string(function) + "() script must be \"auto\", \"hans\" or \"hant\", got " + name);
    }
    _pool.SetScript(script);
}

}  // namespace tarnel_python
