/*
 * Turns a whole text into a flat run of ints: the text is cut into pieces, which are analysed in
 * turn, and each token is appended to one shared buffer. The engine counts offsets within a piece,
 * so the code points before that piece are added to them. Tag ids and user words last from call to
 * call, while the buffer is cleared and refilled, so a result holds only until the next Analyze.
 */
#include "FieldAnalyzer.h"

#include <string_view>

#include "util/GbkText.h"
#include "util/TextPieces.h"

namespace tarnel::java {

FieldAnalyzer::FieldAnalyzer(std::shared_ptr<const tarnel::ModelSet> models, tarnel::Granularity granularity)
    : _analyzer(std::move(models), tarnel::Encoding::Utf8), _granularity(granularity) {}

void FieldAnalyzer::SetUserDictionary(const tarnel::UserDictionary& words) {
    _analyzer.SetUserDictionary(words);
    const std::vector<std::string> all = words.Words(tarnel::Encoding::Utf8);
    _userWords = std::unordered_set<std::string>(all.begin(), all.end());
}

const std::vector<int32_t>& FieldAnalyzer::Analyze(const std::string& text) {
    _tokens.clear();
    tarnel::detail::CutIntoPieces(std::string_view(text), kMostPieceBytes, _pieces);
    // The code points before each piece, counted on from the piece before.
    size_t byte = 0;
    size_t codePoint = 0;
    for (const std::pair<size_t, size_t>& piece : _pieces) {
        // Neither byte nor codePoint is reset between pieces, so the text is walked once however
        // many pieces it has.
        for (; byte < piece.first; ++codePoint) byte += tarnel::detail::CharacterLength(text, byte, true);
        AnalyzePiece(text.substr(piece.first, piece.second - piece.first), codePoint);
    }
    return _tokens;
}

void FieldAnalyzer::AnalyzePiece(const std::string& piece, size_t firstCodePoint) {
    const std::vector<tarnel::Token> tokens = _analyzer.SegmentAndTag(piece, _granularity);
    // The engine gives a word's sub-words before it; here the word leads them.
    size_t group = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].subWord) continue;
        Add(tokens[i], firstCodePoint);
        // For the tokens sub, sub, word, i is 2 at the word: it is added first, then tokens 0 and
        // 1, and group moves to 3 for the next word.
        for (; group < i; ++group) Add(tokens[group], firstCodePoint);
        group = i + 1;
    }
}

void FieldAnalyzer::Add(const tarnel::Token& token, size_t firstCodePoint) {
    _tokens.push_back(static_cast<int32_t>(firstCodePoint + token.charBegin));
    _tokens.push_back(static_cast<int32_t>(firstCodePoint + token.charEnd));
    const bool userWord = !token.subWord && !_userWords.empty() && _userWords.count(token.text) > 0;
    _tokens.push_back((token.subWord ? kSubWord : 0) | (userWord ? kUserWord : 0));
    _tokens.push_back(TagId(token.tag));
}

// An id is the tag's index in _tagNames, which only grows, so ids given by earlier calls still
// name the same tag.
int32_t FieldAnalyzer::TagId(const std::string& tag) {
    const auto found = _tagIds.find(tag);
    if (found != _tagIds.end()) return found->second;
    const int32_t id = static_cast<int32_t>(_tagNames.size());
    _tagNames.push_back(tag);
    _tagIds.emplace(tag, id);
    return id;
}

const std::string& FieldAnalyzer::TagName(int32_t id) const {
    static const std::string none;
    return id >= 0 && static_cast<size_t>(id) < _tagNames.size() ? _tagNames[static_cast<size_t>(id)] : none;
}

}  // namespace tarnel::java
