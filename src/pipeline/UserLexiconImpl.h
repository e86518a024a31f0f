#ifndef TARNEL_PIPELINE_USERLEXICONIMPL_H
#define TARNEL_PIPELINE_USERLEXICONIMPL_H

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/Lexicon.h"
#include "tarnel/UserLexicon.h"
#include "util/HantTable.h"

namespace tarnel {

class UserLexicon::Impl {
public:
    Impl() = default;
    // The words and the lexicon built of them, not the lock.
    Impl(const Impl& other);
    Impl& operator=(const Impl&) = delete;

    // Adds a GBK word; one already present keeps the higher frequency and its tag.
    void Add(const tarnel::detail::Lexicon::Word& word);
    size_t Size() const { return _words.size(); }
    // The lexicon of the words, built on the first call after a change;
    // any thread may call it. nullptr when no word would mark a sentence.
    // With hant, for lines it converts: the words and the simplified forms
    // of the traditional ones.
    std::shared_ptr<const tarnel::detail::Lexicon> Built(const tarnel::detail::HantTable* hant = nullptr) const;

    std::string source;

private:
    // A lexicon of words; nullptr when none would mark a sentence.
    static std::shared_ptr<const tarnel::detail::Lexicon> Build(const std::vector<tarnel::detail::Lexicon::Word>& words);
    // _words and the simplified forms of the traditional ones that are no words yet.
    std::vector<tarnel::detail::Lexicon::Word> WithSimplifiedForms(const tarnel::detail::HantTable& hant) const;

    std::vector<tarnel::detail::Lexicon::Word> _words;
    // By word: its place in _words.
    std::unordered_map<std::string, size_t> _places;
    mutable std::mutex _mutex;
    mutable bool _stale = true;
    mutable std::shared_ptr<const tarnel::detail::Lexicon> _built;
    // Built for the table _simplifiedBy (nullptr: not yet).
    mutable std::shared_ptr<const tarnel::detail::Lexicon> _simplified;
    mutable const tarnel::detail::HantTable* _simplifiedBy = nullptr;
};

}  // namespace tarnel

#endif
