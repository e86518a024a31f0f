#ifndef TARNEL_USERDICTIONARY_H
#define TARNEL_USERDICTIONARY_H

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "tarnel/Encoding.h"
#include "tarnel/LoadError.h"

namespace tarnel {

namespace detail {
class ImplAccess;
}

// Words that always come out whole: in every sentence the leftmost-longest
// occurrences of the words (without overlaps) become one word each, and the
// search still segments everything around them. A word with a POS tag gets
// that tag; one without gets the tags the model offers.
//
// A file holds one entry per line: the word, then optionally white space and
// a tag. Blank lines and lines starting with '#' are skipped; a word listed
// twice keeps the later tag.
//
// Copies share their words; adding to a copy that shares them copies them
// first, so a dictionary attached to Analyzers on other threads never
// changes under them.
class UserDictionary {
public:
    UserDictionary();
    ~UserDictionary();
    UserDictionary(const UserDictionary&);
    UserDictionary& operator=(const UserDictionary&);

    // Reads a file in encoding. Throws LoadFailure naming the file, and the
    // line of a bad entry: more than two fields, or a word with a character
    // outside the encoding or one GBK lacks.
    static UserDictionary Load(const std::string& path, Encoding encoding = Encoding::Gbk);

    // Adds one word (in encoding) with a tag ("" for none). Throws
    // std::invalid_argument for a word that is empty, holds white space or
    // a character outside the encoding.
    void Add(const std::string& word, const std::string& tag = "", Encoding encoding = Encoding::Gbk);
    // Makes word (in encoding) one that never comes out whole, even where
    // the models would give it: the segmentation takes the best path that
    // splits it or joins it with a neighbour. It stops being a word of the
    // dictionary; Add makes it one again. Throws std::invalid_argument as
    // Add does.
    void Delete(const std::string& word, Encoding encoding = Encoding::Gbk);

    size_t Size() const;
    // The words, each once, in encoding, in the order they were first added.
    std::vector<std::string> Words(Encoding encoding = Encoding::Gbk) const;
    // The file it was loaded from; "" for one built by Add alone.
    const std::string& Source() const;

    // The engine's own side, defined inside the library.
    class Impl;

private:
    friend class detail::ImplAccess;

    std::shared_ptr<Impl> _impl;
};

}  // namespace tarnel

#endif
