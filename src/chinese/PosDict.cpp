/*
 * Chooses the candidate tags of a word and holds the user's dictionary and lexicon that shape
 * them. A tag from the user dictionary settles the word alone; after it come the model's word
 * rows, the user lexicon, and last the rows of the word's characters. Both setters turn tag names
 * into model ids once, in the order of the names, so that a lookup only indexes a list.
 */
#include <algorithm>

#include "chinese/ChineseText.h"
#include "chinese/PosScore.h"

namespace tarnel::detail {

void PosScore::SetUserDictionary(const UserWordTrie* words) {
    // The trie is kept by pointer and must outlive its use here; an empty one counts as none,
    // which spares every word a lookup.
    _userWords = words != nullptr && !words->Empty() ? words : nullptr;
    _userTagIds.clear();
    // The cached words hold their candidates.
    _words.Clear();
    if (_userWords == nullptr) return;
    for (const std::string& name : _userWords->TagNames()) _userTagIds.push_back(_model.FindTag(name));
}

// Needs _userWords to be set. A negative result means no user tag, and FindPossiblePos then goes
// on to its next source.
int PosScore::UserTag(const std::string& word) const {
    const UserWordTrie::Entry* entry = _userWords->Find(word);
    return entry == nullptr || entry->tag < 0 ? -1 : _userTagIds[static_cast<size_t>(entry->tag)];
}

void PosScore::SetUserLexicon(const Lexicon* words) {
    _userLexicon = _model.OpenLexicon() != nullptr ? words : nullptr;
    _userLexiconTags.clear();
    if (_userLexicon != nullptr) {
        for (const std::string& name : _userLexicon->Tags()) _userLexiconTags.push_back(_model.FindTag(name));
    }
    // The cached features of words hold their lexicon tags.
    _words.Clear();
}

// modelTags must be built from the tags of this same lexicon, as the entry's tag is an index into
// it.
int PosScore::LexiconTagId(const Lexicon& lexicon, const std::vector<int>& modelTags, const std::string& word) {
    const Lexicon::Entry entry = lexicon.Find(word);
    return entry.word && entry.tag >= 0 ? modelTags[static_cast<size_t>(entry.tag)] : -1;
}

bool PosScore::GetPossiblePos(const std::string& word, std::vector<int>& tags) {
    const WordFeatures& info = CachedWord(word);
    tags = info.candidates;
    return info.listed;
}

// A user's likely word keeps its tag among the candidates of a Dict word,
// and is the only candidate of any other: the tags of its characters are
// guesses that the user's word list settles.
bool PosScore::FindPossiblePos(const std::string& word, std::vector<int>& tags) {
    tags.clear();
    const int userTag = _userWords ? UserTag(word) : -1;
    if (userTag >= 0) {
        tags.push_back(userTag);
        return true;
    }
    const int likelyTag = _userLexicon ? LexiconTagId(*_userLexicon, _userLexiconTags, word) : -1;
    const std::vector<int>* listed = _model.Tags().WordRows().Find(word);
    if (listed != nullptr) {
        tags = *listed;
        // Listed tags {3, 7} with likely tag 5 become {3, 7, 5}; with likely tag 7 they stay as
        // they are.
        if (likelyTag >= 0 && std::find(tags.begin(), tags.end(), likelyTag) == tags.end()) tags.push_back(likelyTag);
        return true;
    }
    if (likelyTag >= 0) {
        tags.push_back(likelyTag);
        return true;
    }
    SplitWord(word, _pieces);
    for (const std::string& piece : _pieces) {
        const std::vector<int>* row = _model.CharRows().Find(piece);
        if (row != nullptr) tags.insert(tags.end(), row->begin(), row->end());
    }
    if (_model.OpenLexicon() != nullptr) {
        const int lexiconTag = LexiconTagId(*_model.OpenLexicon(), _model.LexiconTags(), word);
        if (lexiconTag >= 0) tags.push_back(lexiconTag);
    }
    // Characters often share tags, and unique drops only adjacent equals, so the sort must come
    // first: {4, 2} and {2, 9} give {2, 4, 9}.
    std::sort(tags.begin(), tags.end());
    tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
    return !tags.empty();
}

}  // namespace tarnel::detail
