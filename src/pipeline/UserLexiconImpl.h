#ifndef TARNEL_PIPELINE_USERLEXICONIMPL_H
#define TARNEL_PIPELINE_USERLEXICONIMPL_H

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/Lexicon.h"
#include "tarnel/UserLexicon.h"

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
    std::shared_ptr<const tarnel::detail::Lexicon> Built() const;

    std::string source;

private:
    std::vector<tarnel::detail::Lexicon::Word> _words;
    // By word: its place in _words.
    std::unordered_map<std::string, size_t> _places;
    mutable std::mutex _mutex;
    mutable bool _stale = true;
    mutable std::shared_ptr<const tarnel::detail::Lexicon> _built;
};

}  // namespace tarnel

#endif
