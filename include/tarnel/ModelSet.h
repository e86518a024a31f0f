#ifndef TARNEL_MODELSET_H
#define TARNEL_MODELSET_H

#include <memory>
#include <ostream>
#include <string>

#include "tarnel/InstalledModels.h"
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
    // The entity models of the languages loaded with POS (ner, tokner);
    // a set asked for them fails to load without their files.
    bool entities = false;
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
    static std::string DefaultDirectory() { return DefaultDirectoryFrom(TARNEL_INSTALLED_MODELS_DIR); }
    // Where the installed models are: share/tarnel/data/ beside the folder
    // of the program (bin/) or module (LIBDIR/tarnel/) that holds the
    // library, so that an installed tree can be moved or unpacked anywhere;
    // else the models of the installation whose headers the program was
    // built with, wherever `cmake --install` or the package put them.
    static std::string InstalledDirectory() { return InstalledDirectoryFrom(TARNEL_INSTALLED_MODELS_DIR); }
    // The two above with the headers' models named by the caller (the
    // headers inline them so that the directory is that of the installation
    // a program was built against, not of the build that made the library).
    static std::string DefaultDirectoryFrom(const std::string& installedModels);
    static std::string InstalledDirectoryFrom(const std::string& installedModels);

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
