/*
 * Holds a user's words with their frequencies and builds lexicons from them only when one is asked
 * for. Adding a word marks the result stale, and the next call of Built rebuilds it under the
 * lock. A lexicon handed out is shared, so its holder can go on using it after later changes. A
 * second lexicon, with simplified forms, is kept for the conversion table asked for last.
 */
#include "tarnel/UserLexicon.h"

#include <algorithm>
#include <stdexcept>

#include "chinese/UserWordReader.h"
#include "pipeline/LineFault.h"
#include "pipeline/UserLexiconImpl.h"

namespace tarnel {

UserLexicon::Impl::Impl(const Impl& other) : source(other.source) {
    // Another thread may be in other's Built, which replaces the cached members, so they are
    // copied under its lock. The built lexicons are shared with the copy, not built again.
    std::lock_guard<std::mutex> lock(other._mutex);
    _words = other._words;
    _places = other._places;
    _stale = other._stale;
    _built = other._built;
    _simplified = other._simplified;
    _simplifiedBy = other._simplifiedBy;
}

void UserLexicon::Impl::Add(const tarnel::detail::Lexicon::Word& word) {
    std::lock_guard<std::mutex> lock(_mutex);
    _stale = true;
    // emplace leaves an existing entry alone and returns it: a new word gets the next index of
    // _words, a known one its old place.
    const auto place = _places.emplace(word.text, _words.size());
    if (place.second) {
        _words.push_back(word);
        return;
    }
    long long& frequency = _words[place.first->second].frequency;
    // Added with frequencies 5, 3 and 9, a word ends at 9; its tag stays that of the first add.
    frequency = std::max(frequency, word.frequency);
}

std::shared_ptr<const tarnel::detail::Lexicon> UserLexicon::Impl::Build(
    const std::vector<tarnel::detail::Lexicon::Word>& words) {
    auto lexicon = std::make_shared<tarnel::detail::Lexicon>();
    lexicon->Build(words);
    if (lexicon->Empty()) return nullptr;
    return lexicon;
}

std::vector<tarnel::detail::Lexicon::Word> UserLexicon::Impl::WithSimplifiedForms(
    const tarnel::detail::HantTable& hant) const {
    std::vector<tarnel::detail::Lexicon::Word> words = _words;
    for (const tarnel::detail::Lexicon::Word& word : _words) {
        const std::string simplified = hant.Simplified(word.text);
        // A simplified form that the user listed as a word keeps its own tag and frequency.
        if (simplified != word.text && _places.count(simplified) == 0) {
            words.push_back(tarnel::detail::Lexicon::Word{simplified, word.tag, word.frequency});
        }
    }
    return words;
}

std::shared_ptr<const tarnel::detail::Lexicon> UserLexicon::Impl::Built(const tarnel::detail::HantTable* hant) const {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_stale) {
        _built = Build(_words);
        // The simplified lexicon came from the old words too; clearing its table makes the test
        // below build it again.
        _simplified = nullptr;
        _simplifiedBy = nullptr;
        _stale = false;
    }
    if (hant == nullptr) return _built;
    if (_simplifiedBy != hant) {
        const std::vector<tarnel::detail::Lexicon::Word> words = WithSimplifiedForms(*hant);
        // Equal sizes mean that no form was added, so the plain lexicon serves for both.
        _simplified = words.size() == _words.size() ? _built : Build(words);
        _simplifiedBy = hant;
    }
    return _simplified;
}

UserLexicon::UserLexicon() : _impl(std::make_shared<Impl>()) {}
UserLexicon::~UserLexicon() = default;
UserLexicon::UserLexicon(const UserLexicon&) = default;
UserLexicon& UserLexicon::operator=(const UserLexicon&) = default;

UserLexicon UserLexicon::Load(const std::string& path, Encoding encoding) {
    tarnel::detail::UserWordReader reader(encoding == Encoding::Utf8);
    tarnel::detail::UserWordFault fault;
    std::vector<tarnel::detail::Lexicon::Word> words;
    if (!reader.ReadFile(path, words, fault)) {
        throw LoadFailure(tarnel::detail::LineFault(path, fault.line, fault.reason));
    }
    UserLexicon lexicon;
    lexicon._impl->source = path;
    // Going through Add merges words that the file repeats.
    for (const tarnel::detail::Lexicon::Word& word : words) lexicon._impl->Add(word);
    return lexicon;
}

void UserLexicon::Add(const std::string& word, long long frequency, const std::string& tag, Encoding encoding) {
    tarnel::detail::UserWordReader reader(encoding == Encoding::Utf8);
    tarnel::detail::UserWordFault fault;
    std::vector<tarnel::detail::Lexicon::Word> words;
    if (!reader.Add(word, frequency, tag, 0, words, fault)) {
        throw std::invalid_argument("the lexicon word " + word + ": " + fault.reason);
    }
    // The word has been accepted by now, so a bad one neither splits the shared implementation nor
    // changes it.
    if (_impl.use_count() > 1) _impl = std::make_shared<Impl>(*_impl);
    _impl->Add(words.front());
}

size_t UserLexicon::Size() const { return _impl->Size(); }

const std::string& UserLexicon::Source() const { return _impl->source; }

}  // namespace tarnel
