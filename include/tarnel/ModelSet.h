#ifndef TARNEL_MODELSET_H
#define TARNEL_MODELSET_H

#include <memory>
#include <ostream>
#include <string>

#include "tarnel/LoadError.h"
#include "tarnel/Task.h"

namespace tarnel {

namespace detail {
class ImplAccess;
}

// Which models a set holds. Chinese POS needs segmentation; English POS
// needs the tokenizer. The search lexicon (the words that the search
// granularity finds inside longer words) comes with the Chinese models.
struct ModelParts {
    bool segmentation = false;
    bool chinesePos = false;
    bool tokenizer = false;
    bool englishPos = false;
    bool searchLexicon = false;
    // The English abbreviations that the sentence splitter keeps whole
    // (the tokenizer's lists; with the tokenizer in any case).
    bool sentences = false;
    // The keyword table: the inverse document frequencies and stop words.
    bool keywords = false;

    // With the search lexicon, the sentences' lists and the keyword table.
    static ModelParts Chinese(bool withPos = true);
    // With the sentences' lists.
    static ModelParts English(bool withPos = true);
    // What task needs at the word granularity: no search lexicon, sentence
    // lists or keyword table unless the task reads them.
    static ModelParts For(Task task);
    static ModelParts All();
};

// The models of one directory, loaded once. A loaded set is immutable: any
// number of Analyzers on any number of threads share it without copying.
//
//   std::shared_ptr<const tarnel::ModelSet> models = tarnel::ModelSet::Load("data/");
class ModelSet {
public:
    // Loads parts from directory (with or without a trailing '/'). Throws
    // LoadFailure naming the file and the reason. progress, when given (the
    // command line passes std::cerr), shows the load as it goes: the
    // progress texts of the loaders and, on a failure, its messages where
    // they arise.
    static std::shared_ptr<const ModelSet> Load(const std::string& directory,
                                                const ModelParts& parts = ModelParts::All(),
                                                std::ostream* progress = nullptr);

    // The directory a program uses when none is named: "data/" below the
    // working directory when it exists, else the installed models.
    static std::string DefaultDirectory();
    // Where `cmake --install` put the shipped models: share/tarnel/data/
    // beside the folder of the program (or shared object) that holds the
    // library, so that an installed tree can be moved or unpacked anywhere;
    // else the folder that the configured prefix names.
    static std::string InstalledDirectory();

    ~ModelSet();
    ModelSet(const ModelSet&) = delete;
    ModelSet& operator=(const ModelSet&) = delete;

    // The directory it was loaded from, ending in '/'.
    const std::string& Directory() const;
    const ModelParts& Parts() const;

    // The engine's own side of the set, defined inside the library.
    class Impl;

private:
    friend class detail::ImplAccess;
    explicit ModelSet(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> _impl;
};

}  // namespace tarnel

#endif
