// The _tarnel extension module: the classes and functions that the tarnel
// package exposes, over the public C++ API.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <map>
#include <string>

#include "Engine.h"
#include "Pipe.h"
#include "Utf8.h"
#include "tarnel/tarnel.h"

namespace py = pybind11;
using tarnel_python::Engine;
using tarnel_python::Mode;
using tarnel_python::Output;

namespace {

// Engine is built with the Chinese model parts first, then the constructor applies the rules, the
// script and the optional files on top. When one of these steps throws, construction fails and
// Python gets the exception instead of a half-configured object.
class ChineseEngine : public Engine {
public:
    ChineseEngine(const std::string& directory, py::handle userDictionary, const std::string& rules,
                  const std::string& script, py::handle lexicon)
        : Engine(directory, tarnel::ModelParts::Chinese()) {
        SetRules(rules, "Chinese");
        SetScript(script, "Chinese");
        // None means no file. Anything else must be a str, so user_dict=5 raises TypeError with
        // "Chinese() user_dict must be str, not int".
        if (!userDictionary.is_none()) {
            LoadUserDictionary(tarnel_python::StrToUtf8(userDictionary, "Chinese", "user_dict"));
        }
        if (!lexicon.is_none()) LoadUserLexicon(tarnel_python::StrToUtf8(lexicon, "Chinese", "lexicon"));
    }
};

class EnglishEngine : public Engine {
public:
    EnglishEngine(const std::string& directory, const std::string& rules)
        : Engine(directory, tarnel::ModelParts::English()) {
        SetRules(rules, "English");
    }
};

using Modes = std::map<std::string, Mode>;

// Each mode pairs the task to run with the shape of the Python result; those that name no
// granularity take Mode's default. The constants serve both the single-text methods and the pipe()
// tables, which keeps pipe(task='tag') and tag() on the same analysis.
const Mode kCut{tarnel::Task::Seg, Output::Words};
const Mode kChineseTag{tarnel::Task::SegPos, Output::Pairs};
const Mode kChineseSpans{tarnel::Task::Seg, Output::Spans};
const Mode kCutForSearch{tarnel::Task::Seg, Output::Words, tarnel::Granularity::Search};
const Mode kSearchSpans{tarnel::Task::Seg, Output::Spans, tarnel::Granularity::Search};
const Mode kCutAll{tarnel::Task::Seg, Output::Words, tarnel::Granularity::Full};
const Mode kTokenize{tarnel::Task::Tok, Output::Words};
const Mode kEnglishTag{tarnel::Task::TokPos, Output::Pairs};

// Looks the task name up in the language's table. The message for an unknown name lists the keys
// in the map's sorted order: 'cut' on the English class gives "pipe() task must be one of 'tag',
// 'tokenize', got 'cut'".
Mode PipeMode(const Modes& modes, const std::string& task) {
    auto found = modes.find(task);
    if (found == modes.end()) {
        std::string known;
        for (const auto& entry : modes) {
            known += (known.empty() ? "'" : ", '") + entry.first + "'";
        }
        throw py::value_error("pipe() task must be one of " + known + ", got '" + task + "'");
    }
    return found->second;
}

// ModelLoadError (an OSError): the message names the file and the reason;
// file, offset, line and reason give them one by one.
PyObject* g_loadError = nullptr;

// A message may quote bytes of a broken file: they must not hide the error.
py::str MessageText(const std::string& text) { return tarnel_python::Utf8ToStr(text, "replace"); }

// Creates a ModelLoadError by calling the Python type with the message, hangs the separate parts
// on it as attributes and sets it as the current Python error. The GIL must be held.
// PyErr_SetObject takes its own reference, so the local one may go on return.
void RaiseLoadError(const tarnel::LoadError& error) {
    py::object exception = py::reinterpret_borrow<py::object>(g_loadError)(MessageText(error.Describe()));
    exception.attr("file") = error.file.empty() ? py::none() : py::object(MessageText(error.file));
    exception.attr("offset") = error.offset < 0 ? py::none() : py::object(py::int_(error.offset));
    exception.attr("line") = error.line <= 0 ? py::none() : py::object(py::int_(error.line));
    exception.attr("reason") = MessageText(error.reason).attr("strip")();
    PyErr_SetObject(g_loadError, exception.ptr());
}

void DefineLoadError(py::module_& module) {
    g_loadError = PyErr_NewExceptionWithDoc(
        "tarnel.ModelLoadError",
        "A model set could not be loaded. str() names the file and the reason; the attributes file, "
        "offset (bytes, binary files), line (text files) and reason give them apart (None when not known).",
        PyExc_OSError, nullptr);
    if (g_loadError == nullptr) {
        throw py::error_already_set();
    }
    // add_object takes a reference of its own, so g_loadError keeps the one from its creation and
    // stays valid even if Python code deletes the module attribute.
    module.add_object("ModelLoadError", py::handle(g_loadError));
    // A translator is a plain function pointer and can capture nothing, so the lambda reaches the
    // type through the global. An exception other than LoadFailure leaves the lambda again, and
    // pybind11 passes it to the next translator.
    py::register_exception_translator([](std::exception_ptr thrown) {
        try {
            if (thrown) {
                std::rethrow_exception(thrown);
            }
        } catch (const tarnel::LoadFailure& failure) {
            RaiseLoadError(failure.Error());
        }
    });
}

// No constructor is bound, so Python code receives entities but cannot create them. text is
// decoded from UTF-8 at each access and raises UnicodeDecodeError for bytes that are not valid.
void DefineEntity(py::module_& module) {
    py::class_<tarnel_python::EntitySpan>(module, "Entity",
                                          "A named entity: text, type (PER, LOC or ORG) and the code-point offsets "
                                          "start and end, with text[start:end] == entity.text.")
        .def_property_readonly("text", [](const tarnel_python::EntitySpan& e) { return tarnel_python::Utf8ToStr(e.text); })
        .def_readonly("type", &tarnel_python::EntitySpan::type)
        .def_readonly("start", &tarnel_python::EntitySpan::start)
        .def_readonly("end", &tarnel_python::EntitySpan::end)
        .def("__repr__", [](const tarnel_python::EntitySpan& e) {
            return py::str("Entity({!r}, {!r}, {}, {})").format(tarnel_python::Utf8ToStr(e.text), e.type, e.start, e.end);
        });
}

// The entities method of a language's class.
template <typename Class>
void DefineEntities(py::class_<Class>& cls, tarnel::Task task) {
    // task is captured by value because the lambda outlives this call; it is Ner for Chinese and
    // TokNer for English.
    cls.def(
        "entities", [task](Class& self, py::object text) { return self.Entities(task, text, "entities"); },
        py::arg("text"),
        "The named entities of text: list[Entity] (people PER, places LOC, organisations ORG), from the model "
        "set's entity models, loaded on the first call; raises ModelLoadError when the set has none.");
}

void DefinePipe(py::module_& module) {
    // Returning self from __iter__ means that a second for loop over the same Pipe carries on
    // where the first stopped instead of starting over. No constructor is bound: a Pipe comes from
    // a language object's pipe().
    py::class_<tarnel_python::Pipe>(module, "Pipe",
                                    "Iterator over the results of pipe(), in the order of the texts.")
        .def("__iter__", [](py::object self) { return self; })
        .def("__next__", &tarnel_python::Pipe::Next);
}

// A method that analyses one str.
template <typename Class>
void DefineTextMethod(py::class_<Class>& cls, const char* name, Mode mode, const char* doc) {
    // The lambda keeps the pointer name, not a copy of the characters, so callers must pass a
    // string that lives as long as the module, as the literals below do. text is a plain object,
    // so pybind11 lets any type through to Analyze.
    cls.def(
        name, [mode, name](Class& self, py::object text) { return self.Analyze(mode, text, name); },
        py::arg("text"), doc);
}

// What both languages have: the model directory and pipe().
template <typename Class>
void DefineCommon(py::class_<Class>& cls, const Modes& modes, const char* defaultTask) {
    // For Chinese this gives 'cut', 'cut_all', 'cut_for_search', 'tag', 'tokenize': the map
    // iterates in key order, not in the order of the table.
    std::string tasks;
    for (const auto& entry : modes) {
        tasks += (tasks.empty() ? "'" : ", '") + entry.first + "'";
    }
    const std::string pipeDoc =
        "Analyses an iterable of str on `threads` threads over this model set, with the GIL released. Returns an "
        "iterator of results in input order, each what the method named by task (" + tasks +
        ") returns for that text.";
    // The pipe lambda holds modes by reference, so the map must outlive the class object; pipeDoc
    // may be a local, as pybind11 copies docstrings. threads and task follow kw_only and have to
    // be given by name.
    cls.def_property_readonly("model_dir", &Engine::Directory, "The directory the models came from.")
        .def(
            "pipe",
            [&modes](Class& self, py::object texts, long threads, const std::string& task) {
                // The task is looked up while the arguments are evaluated, so an unknown name
                // raises before MakePipe runs.
                return self.MakePipe(PipeMode(modes, task), texts, threads);
            },
            py::arg("texts"), py::kw_only(), py::arg("threads") = 1, py::arg("task") = defaultTask,
            pipeDoc.c_str());
}

// Sentences and keywords; the package wraps sentences() into Sentence objects.
void DefineChineseKeywords(py::class_<ChineseEngine>& chinese) {
    chinese.def(
        "_sentences", [](ChineseEngine& self, py::object text) { return self.Sentences(text, "sentences"); },
        py::arg("text"), "The sentences of text: list[tuple[str, int, int]], text[start:end] the sentence.");
    // k is signed so that a negative value gets as far as Keywords; with an unsigned type pybind11
    // would refuse -1 itself with a TypeError instead of the documented ValueError.
    chinese.def(
        "keywords",
        [](ChineseEngine& self, py::object text, long long k, const std::string& method, py::object allowPos) {
            return self.Keywords(text, k, method, allowPos);
        },
        py::arg("text"), py::arg("k") = 20, py::arg("method") = "tfidf", py::arg("allow_pos") = py::none(),
        "The k best keywords of text, best first: list[tuple[str, float]] of the word and its weight; k=0 "
        "gives every candidate. method 'tfidf' (count times inverse document frequency) or 'textrank' "
        "(PageRank over a window of five words). allow_pos: the POS tags of the candidates; None for the "
        "method's own (tfidf: every word but punctuation; textrank: ns, n, vn, v). Candidates have two "
        "characters or more and are no stop words. ValueError for a negative k or another method.");
    // The path must be a str: a pathlib.Path raises TypeError before SetIdf runs. set_stop_words
    // below treats its path the same way.
    chinese.def(
        "set_idf", [](ChineseEngine& self, py::object path) { self.SetIdf(tarnel_python::StrToUtf8(path, "set_idf", "path")); },
        py::arg("path"),
        "Reads the inverse document frequencies of keywords() from a UTF-8 file of 'word idf' lines (jieba's "
        "format) in place of the model set's; raises ModelLoadError naming the file and line of a fault.");
    chinese.def(
        "set_stop_words",
        [](ChineseEngine& self, py::object path) { self.SetStopWords(tarnel_python::StrToUtf8(path, "set_stop_words", "path")); },
        py::arg("path"),
        "Reads the stop words of keywords() from a UTF-8 file, one a line, in place of the model set's; raises "
        "ModelLoadError naming the file when it cannot be read.");
}

void DefineChinese(py::module_& module) {
    // The table must be static: the pipe lambda made in DefineCommon refers to it on every call,
    // long after this function has returned. 'tokenize' stands for the default mode of tokenize(),
    // so the search spans cannot be asked for through pipe().
    static const Modes modes{{"cut", kCut},
                             {"tag", kChineseTag},
                             {"tokenize", kChineseSpans},
                             {"cut_for_search", kCutForSearch},
                             {"cut_all", kCutAll}};
    py::class_<ChineseEngine> chinese(module, "Chinese",
                                      "Chinese word segmentation and POS tagging over one loaded model set.\n\n"
                                      "Loading takes a fraction of a second; keep the object. Its methods may be "
                                      "called from several threads at once.");
    // The types in py::init follow the constructor's parameters, and the py::arg names are matched
    // to them by position. rules and script are both strings, so swapping their names would
    // compile and quietly exchange the two settings.
    chinese.def(py::init<const std::string&, py::object, const std::string&, const std::string&, py::object>(),
                py::arg("model_dir"), py::arg("user_dict") = py::none(), py::arg("rules") = "web",
                py::arg("script") = "auto", py::arg("lexicon") = py::none(),
                "Loads the Chinese models (segmentation and POS) of model_dir, the user dictionary user_dict and "
                "the user lexicon lexicon (UTF-8 file paths, or None); raises ModelLoadError naming the file and, "
                "for a bad entry, the line.");
    // The default task must be a key of modes: it is looked up on each call like a given one, so a
    // misspelt default would surface as a ValueError from a plain pipe(texts).
    DefineCommon(chinese, modes, "cut");
    DefineTextMethod(chinese, "cut", kCut, "The words of text: list[str].");
    DefineTextMethod(chinese, "tag", kChineseTag, "The words of text with their POS tags: list[tuple[str, str]].");
    DefineEntities(chinese, tarnel::Task::Ner);
    DefineTextMethod(chinese, "cut_for_search", kCutForSearch,
                     "The words of text at the search granularity: list[str]; each word comes after the words of "
                     "the model's lexicon inside it (中华人民共和国 after 中华, 华人, 人民, 共和, 共和国).");
    DefineTextMethod(chinese, "cut_all", kCutAll,
                     "Every word of two or more characters of the dictionary, the lexicon, the user words and the "
                     "user lexicon found in text, overlaps and all, by position, and each character none of them "
                     "covers: list[str] (jieba's full mode).");
    chinese.def(
        "tokenize",
        [](ChineseEngine& self, py::object text, const std::string& mode) {
            // The choice below treats everything but 'search' as the default, so without this test
            // 'Search' would silently give the default spans.
            if (mode != "default" && mode != "search") {
                throw py::value_error("tokenize() mode must be 'default' or 'search', got '" + mode + "'");
            }
            return self.Analyze(mode == "search" ? kSearchSpans : kChineseSpans, text, "tokenize");
        },
        py::arg("text"), py::arg("mode") = "default",
        "The words of text with their offsets: list[tuple[str, int, int]]; text[start:end] is the word. With "
        "mode='search', each word comes after the words of the lexicon inside it, each with its own offsets.");
    chinese.def(
        "tag_words", [](ChineseEngine& self, py::object words) { return self.TagWords(words); }, py::arg("words"),
                "POS tags of words already segmented: list[tuple[str, str]]. Each word must be a non-empty str "
                "without white space.");
    chinese.def(
        "add_word", [](ChineseEngine& self, py::object word, py::object tag) { self.AddWord(word, tag); },
        py::arg("word"), py::arg("tag") = py::none(),
        "Adds a user word: later calls (and later pipe() iterators) give it whole, tagged tag when not None. "
        "Raises ValueError for an empty word, one with white space or a character GBK lacks, or a tag the POS "
        "model lacks.");
    chinese.def(
        "del_word", [](ChineseEngine& self, py::object word) { self.DelWord(word); }, py::arg("word"),
        "Makes word one that later calls never give whole, even where the models would: they take the best "
        "segmentation that splits it or joins it with a neighbour. add_word() makes it a word again. Raises "
        "ValueError for an empty word or one with white space or a character GBK lacks.");
    // frequency is signed for the same reason as k of keywords(): a negative number reaches
    // AddLexiconWord rather than failing in pybind11's conversion.
    chinese.def(
        "add_lexicon_word",
        [](ChineseEngine& self, py::object word, long long frequency, py::object tag) {
            self.AddLexiconWord(word, frequency, tag);
        },
        py::arg("word"), py::arg("frequency") = 1, py::arg("tag") = "",
        "Adds a likely word for later calls (and later pipe() iterators): a segmentation model trained with "
        "lexicon features weighs it as a word of its own lexicon and may still split it; other models ignore "
        "it. Raises ValueError for an empty word, one with white space or a character GBK lacks, a tag with "
        "white space or a negative frequency.");
    DefineChineseKeywords(chinese);
}

void DefineEnglish(py::module_& module) {
    // Static for the same reason as the Chinese table. Task 'tokenize' yields plain words here,
    // while the Chinese one yields words with offsets.
    static const Modes modes{{"tokenize", kTokenize}, {"tag", kEnglishTag}};
    py::class_<EnglishEngine> english(module, "English",
                                      "English tokenization and POS tagging (Penn Treebank tags) over one loaded "
                                      "model set.\n\nIts methods may be called from several threads at once.");
    english.def(py::init<const std::string&, const std::string&>(), py::arg("model_dir"), py::arg("rules") = "web",
                "Loads the English models (tokenizer and POS) of model_dir; raises ModelLoadError.");
    DefineCommon(english, modes, "tokenize");
    DefineTextMethod(english, "tokenize", kTokenize, "The tokens of text: list[str].");
    DefineTextMethod(english, "tag", kEnglishTag, "The tokens of text with their POS tags: list[tuple[str, str]].");
    DefineEntities(english, tarnel::Task::TokNer);
}

}  // namespace

PYBIND11_MODULE(_tarnel, module) {
    module.doc() = "The compiled core of the tarnel package; use `import tarnel`.";
    // Pipe and Entity are registered ahead of the language classes: pybind11 writes a method's
    // signature into its docstring at definition time and can show a type by its Python name only
    // if it is registered by then. An exception thrown in this body makes the import fail.
    DefineLoadError(module);
    DefinePipe(module);
    DefineEntity(module);
    DefineChinese(module);
    DefineEnglish(module);
    module.def("default_directory", &tarnel::ModelSet::DefaultDirectory,
               "data/ below the working directory when it exists, else where `cmake --install` put the models.");
    module.def("installed_directory", &tarnel::ModelSet::InstalledDirectory,
               "Where `cmake --install` put the shipped models.");
    module.def("version", &tarnel::Version, "The version line of the engine, as `tarnel -v` prints it.");
}
