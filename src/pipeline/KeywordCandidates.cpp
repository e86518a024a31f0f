#include "pipeline/KeywordCandidates.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "pipeline/ImplAccess.h"
#include "pipeline/ModelSetImpl.h"
#include "pipeline/TextCharacters.h"
#include "tarnel/Sentences.h"

namespace tarnel::detail {

namespace {

// Candidate phrases: two or three adjacent words of these tags, the last
// of a noun or verb tag, three to ten characters, seen twice or more.
// Authors' keywords are such compounds (用药频度, 抗高血压药) more often
// than single words; on scientific abstracts these settings raise F1 at 5
// from 0.125 to 0.215 (TF-IDF) and from 0.101 to 0.193 (TextRank).
const char* const kPhrasePartTags[] = {"n", "vn", "nz", "ns", "nx", "nt", "j", "l", "v", "a", "b"};
const char* const kPhraseEndTags[] = {"n", "vn", "nz", "v"};
const size_t kPhraseWords = 3;
const size_t kPhraseMinChars = 3;
const size_t kPhraseMaxChars = 10;
const size_t kPhraseMinCount = 2;

template <size_t N>
bool IsOneOf(std::string_view tag, const char* const (&tags)[N]) {
    for (const char* known : tags) {
        if (tag == known) return true;
    }
    return false;
}

bool AllowedByDefault(tarnel::KeywordMethod method, std::string_view tag) {
    if (method == tarnel::KeywordMethod::TfIdf) return tag != "w";
    return tag == "ns" || tag == "n" || tag == "vn" || tag == "v";
}

std::string AsciiLower(std::string word) {
    for (char& c : word) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return word;
}

// The tag of a UTF-8 word that the POS dictionary does not list: m for
// digits (half- or full-width) with no letter, nx for Latin letters and
// digits alone, w for other ASCII, n for the rest.
const char* UnlistedTag(const std::string& word) {
    bool letters = false;
    bool digits = false;
    bool other = false;
    bool ascii = true;
    for (size_t pos = 0; pos < word.size();) {
        const size_t length = CharacterLength(word, pos, true);
        uint32_t c = length == 1 ? static_cast<unsigned char>(word[pos]) : 0;
        if (length == 3) c = Utf8CodePoint(word, pos, length);
        // Full-width forms as their ASCII characters.
        if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0;
        ascii = ascii && c > 0 && c < 0x80;
        letters = letters || (c < 0x80 && std::isalpha(static_cast<int>(c)));
        digits = digits || (c < 0x80 && std::isdigit(static_cast<int>(c)));
        other = other || c == 0 || c >= 0x80;
        pos += length;
    }
    if (digits && !letters) return "m";
    if (ascii) return letters ? "nx" : "w";
    return other ? "n" : "nx";
}

const PosModel& PosModelOf(const tarnel::Analyzer& analyzer) {
    const tarnel::ModelSet& models = analyzer.Models();
    const PosModel* model = ImplAccess::Of(models).posModel.get();
    if (model == nullptr) {
        throw std::logic_error("the model set of " + models.Directory() + " cannot run keywords: it has no POS model");
    }
    return *model;
}

}  // namespace

KeywordCandidateFinder::KeywordCandidateFinder(tarnel::Analyzer& analyzer, const tarnel::KeywordRequest& request,
                                               const tarnel::KeywordTable& table)
    : _analyzer(analyzer), _request(request), _table(table), _posModel(PosModelOf(analyzer)) {}

KeywordCandidates KeywordCandidateFinder::Find(const std::string& text) {
    KeywordCandidates found;
    for (const tarnel::SentenceSpan& sentence : tarnel::SplitSentences(_analyzer.Models(), text, _analyzer.TextEncoding())) {
        const std::string line = text.substr(sentence.begin, sentence.end - sentence.begin);
        std::vector<tarnel::Token> tokens = _analyzer.Analyze(tarnel::Task::Seg, line);
        for (tarnel::Token& token : tokens) token.tag = DictionaryTag(token.text);
        JoinNames(line, tokens);
        const size_t first = found.sequence.size();
        for (const tarnel::Token& token : tokens) Add(token, found);
        if (_request.allowPos.empty()) AddPhrases(line, tokens, first, found);
    }
    found.phrases.erase(std::remove_if(found.phrases.begin(), found.phrases.end(),
                                       [](const KeywordCandidate& phrase) { return phrase.count < kPhraseMinCount; }),
                        found.phrases.end());
    return found;
}

std::string KeywordCandidateFinder::Key(const std::string& word) {
    if (_analyzer.TextEncoding() == tarnel::Encoding::Utf8) return word;
    std::string utf8;
    _codec.FromGbk(word, utf8);
    return utf8;
}

size_t KeywordCandidateFinder::Characters(const std::string& word) const {
    return CharacterCount(word, _analyzer.TextEncoding());
}

// The People's Daily standard cuts a person's name into surname and given
// name (江 泽民): a one-character name before a name makes one word.
void KeywordCandidateFinder::JoinNames(const std::string& line, std::vector<tarnel::Token>& tokens) const {
    size_t kept = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        tarnel::Token& last = tokens[kept > 0 ? kept - 1 : 0];
        const bool joins = kept > 0 && last.tag == "nr" && tokens[i].tag == "nr" && last.end == tokens[i].begin &&
                           Characters(last.text) == 1;
        if (joins) {
            last.end = tokens[i].end;
            last.text = line.substr(last.begin, last.end - last.begin);
            continue;
        }
        if (kept != i) tokens[kept] = std::move(tokens[i]);
        ++kept;
    }
    tokens.resize(kept);
}

std::string KeywordCandidateFinder::DictionaryTag(const std::string& word) {
    const std::string* gbk = &word;
    if (_analyzer.TextEncoding() == tarnel::Encoding::Utf8) {
        _codec.ToGbk(word, _gbk);
        gbk = &_gbk;
    }
    const std::vector<int>* listed = _posModel.Tags().WordRows().Find(*gbk);
    if (listed == nullptr || listed->empty()) return UnlistedTag(Key(word));
    return _posModel.Tags().GetPos(listed->front());
}

void KeywordCandidateFinder::Add(const tarnel::Token& token, KeywordCandidates& found) {
    auto known = _index.find(token.text);
    size_t index = KeywordCandidates::kNone;
    if (known != _index.end()) {
        index = known->second;
    } else if (IsCandidate(token)) {
        index = found.candidates.size();
        found.candidates.push_back(KeywordCandidate{token.text, 0, 0, {}, {}});
    }
    // A word's tag may differ from one place to the next: each place is judged by its own.
    if (index != KeywordCandidates::kNone && !Allowed(token.tag)) index = KeywordCandidates::kNone;
    if (known == _index.end() && index != KeywordCandidates::kNone) _index.emplace(token.text, index);
    if (index != KeywordCandidates::kNone) ++found.candidates[index].count;
    found.sequence.push_back(index);
}

// The phrases that start at each word of a sentence; first is the place of
// its first word in found.sequence.
void KeywordCandidateFinder::AddPhrases(const std::string& line, const std::vector<tarnel::Token>& tokens, size_t first,
                                        KeywordCandidates& found) {
    std::vector<char> part(tokens.size());
    for (size_t i = 0; i < tokens.size(); ++i) part[i] = IsPhrasePart(tokens[i]);
    for (size_t i = 0; i < tokens.size(); ++i) {
        for (size_t last = i + 1; part[i] && last < tokens.size() && last < i + kPhraseWords; ++last) {
            if (!part[last] || tokens[last - 1].end != tokens[last].begin) break;
            // A verb inside a phrase of three joins a clause more often than a compound.
            const bool verbInside = last == i + 2 && tokens[i + 1].tag == "v";
            if (!verbInside && IsOneOf(tokens[last].tag, kPhraseEndTags)) AddPhrase(line, tokens, i, last, first, found);
        }
    }
}

// A verb of one character (是, 要, 迎) joins no phrase.
bool KeywordCandidateFinder::IsPhrasePart(const tarnel::Token& token) {
    if (token.tag == "v" && Characters(token.text) == 1) return false;
    return IsOneOf(token.tag, kPhrasePartTags) && !_table.IsStopWord(AsciiLower(Key(token.text)));
}

void KeywordCandidateFinder::AddPhrase(const std::string& line, const std::vector<tarnel::Token>& tokens, size_t from,
                                       size_t last, size_t first, KeywordCandidates& found) {
    const std::string phrase = line.substr(tokens[from].begin, tokens[last].end - tokens[from].begin);
    const size_t chars = Characters(phrase);
    // A stop word is never a keyword, whether the words or a phrase of them make it.
    if (chars < kPhraseMinChars || chars > kPhraseMaxChars || _table.IsStopWord(AsciiLower(Key(phrase)))) return;
    auto known = _phraseIndex.find(phrase);
    if (known == _phraseIndex.end()) {
        KeywordCandidate candidate{phrase, 0, 0, {}, {}};
        for (size_t j = from; j <= last; ++j) {
            candidate.parts.push_back(found.sequence[first + j]);
            candidate.partWords.push_back(tokens[j].text);
        }
        known = _phraseIndex.emplace(phrase, found.phrases.size()).first;
        found.phrases.push_back(std::move(candidate));
    }
    ++found.phrases[known->second].count;
}

bool KeywordCandidateFinder::Allowed(const std::string& tag) const {
    if (_request.allowPos.empty()) return AllowedByDefault(_request.method, tag);
    return std::find(_request.allowPos.begin(), _request.allowPos.end(), tag) != _request.allowPos.end();
}

bool KeywordCandidateFinder::IsCandidate(const tarnel::Token& token) {
    if (!Allowed(token.tag) || Characters(token.text) < 2) return false;
    return !_table.IsStopWord(AsciiLower(Key(token.text)));
}

}  // namespace tarnel::detail
