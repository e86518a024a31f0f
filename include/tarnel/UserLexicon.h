#ifndef TARNEL_USERLEXICON_H
#define TARNEL_USERLEXICON_H

#include <cstddef>
#include <memory>
#include <string>

#include "tarnel/Encoding.h"
#include "tarnel/LoadError.h"

namespace tarnel {

namespace detail {
class ImplAccess;
}

// Likely words: the segmentation weighs them as it weighs the words of the
// model set's own lexicon, so they are words where the context allows and
// may still be split (a UserDictionary's words always come out whole). Only
// a segmentation model trained with lexicon features reads them; with any
// other model they change nothing. Words of one character mark nothing.
//
// A file holds one entry per line: the word, then optionally white space and
// a frequency (digits; 1 when not given), then optionally a tag. Blank lines
// and lines starting with '#' are skipped; a word listed twice keeps its
// highest frequency and its first tag.
//
// Copies share their words; adding to a copy that shares them copies them
// first, so a lexicon attached to Analyzers on other threads never changes
// under them.
class UserLexicon {
public:
    UserLexicon();
    ~UserLexicon();
    UserLexicon(const UserLexicon&);
    UserLexicon& operator=(const UserLexicon&);

    // Reads a file in encoding. Throws LoadFailure naming the file, and the
    // line of a bad entry: more than three fields, a bad frequency, or a word
    // with a character outside the encoding or one GBK lacks.
    static UserLexicon Load(const std::string& path, Encoding encoding = Encoding::Gbk);

    // Adds one word (in encoding) with a frequency and a tag ("" for none).
    // Throws std::invalid_argument for a word that is empty, holds white
    // space or a character outside the encoding, or a negative frequency.
    void Add(const std::string& word, long long frequency = 1, const std::string& tag = "",
             Encoding encoding = Encoding::Gbk);

    // The words, each counted once.
    size_t Size() const;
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
