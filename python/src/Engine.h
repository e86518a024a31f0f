#ifndef TARNEL_PYTHON_ENGINE_H
#define TARNEL_PYTHON_ENGINE_H

#include <pybind11/pybind11.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tarnel/AnalyzerPool.h"
#include "tarnel/Keywords.h"
#include "Pipe.h"
#include "Mode.h"
#include "tarnel/ModelSet.h"

namespace tarnel_python {

namespace py = pybind11;

// An entity of Entities: its text, type and code-point offsets.
struct EntitySpan {
    std::string text;
    std::string type;
    size_t start;
    size_t end;
};

// One loaded model set and its analysers, behind the Python classes. Every
// call analyses with the GIL released.
class Engine {
public:
    Engine(const std::string& directory, const tarnel::ModelParts& parts);

    py::list Analyze(Mode mode, py::handle text, const char* function);
    py::list TagWords(py::handle words);
    // The entities of text for task (Ner or TokNer), with code-point
    // offsets into text; the entity models come with a second set of the
    // same directory, loaded on the first call (ModelLoadError names a
    // missing file).
    std::vector<EntitySpan> Entities(tarnel::Task task, py::handle text, const char* function);
    std::unique_ptr<Pipe> MakePipe(Mode mode, py::handle texts, long threads);

    // The words of a UTF-8 file for every later call; raises ModelLoadError
    // naming the file and line of a bad entry.
    void LoadUserDictionary(const std::string& path);
    // One more user word (tag None for none) for every later call.
    void AddWord(py::handle word, py::handle tag);
    // A word that no later call gives whole.
    void DelWord(py::handle word);
    // The likely words of a UTF-8 file for every later call; raises
    // ModelLoadError naming the file and line of a bad entry.
    void LoadUserLexicon(const std::string& path);
    // One more likely word for every later call.
    void AddLexiconWord(py::handle word, long long frequency, py::handle tag);

    // The sentences of text as (text, start, end) in characters (EngineKeywords.cpp).
    py::list Sentences(py::handle text, const char* function);
    // The best k keywords of text as (word, weight); k 0 for all, method
    // "tfidf" or "textrank", allowPos None or an iterable of str. Raises
    // ValueError for a negative k, another method or a bad tag.
    py::list Keywords(py::handle text, long long k, const std::string& method, py::handle allowPos);
    // The IDF table or the stop words of a UTF-8 file for every later
    // Keywords call; raises ModelLoadError naming the file and line.
    void SetIdf(const std::string& path);
    void SetStopWords(const std::string& path);

    std::string Directory() const;
    // "web" or "none" for every later call; raises ValueError for another value.
    void SetRules(const std::string& name, const char* function);
    // "auto", "hans" or "hant" for every later call; raises ValueError for another value.
    void SetScript(const std::string& name, const char* function);

private:
    static std::shared_ptr<const tarnel::ModelSet> Load(const std::string& directory,
                                                        const tarnel::ModelParts& parts);

    std::shared_ptr<const tarnel::KeywordTable> KeywordTable();
    using KeywordTableChange =
        std::shared_ptr<const tarnel::KeywordTable> (tarnel::KeywordTable::*)(const std::string&) const;
    void ChangeKeywordTable(KeywordTableChange change, const std::string& path);

    tarnel::AnalyzerPool _pool;
    std::unique_ptr<tarnel::AnalyzerPool> _entityPool;
    // The table of the keywords; the model set's until one is set.
    std::mutex _keywordsLock;
    std::shared_ptr<const tarnel::KeywordTable> _keywordTable;
};

}  // namespace tarnel_python

#endif
