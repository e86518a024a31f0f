#include "tarnel/Keywords.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "pipeline/ImplAccess.h"
#include "pipeline/ModelSetImpl.h"
#include "pipeline/TextCharacters.h"
#include "tarnel/Sentences.h"
#include "util/GbkText.h"

namespace tarnel {

namespace {

// jieba's TextRank: a window of five words, a damping of 0.85 and ten rounds.
const size_t kWindow = 5;
const double kDamping = 0.85;
const int kRounds = 10;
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
// A phrase weighs as its best word (TF-IDF: or itself, when the table
// holds it) times this: TF-IDF, TextRank.
const double kPhraseIdfBoost = 2.0;
const double kPhraseRankBoost = 1.5;

struct Candidate {
    std::string word;
    size_t count = 0;
    double weight = 0;
    // A phrase's words, as candidates (kNone for one that is none) and as text.
    std::vector<size_t> parts;
    std::vector<std::string> partWords;
};

// The words of a text in order, each with its candidate or kNone, and the
// phrases (candidates too, after the words).
struct CandidateWords {
    static constexpr size_t kNone = static_cast<size_t>(-1);
    std::vector<Candidate> candidates;
    std::vector<size_t> sequence;
    std::vector<Candidate> phrases;
};

template <size_t N>
bool IsOneOf(std::string_view tag, const char* const (&tags)[N]) {
    for (const char* known : tags) {
        if (tag == known) return true;
    }
    return false;
}

bool AllowedByDefault(KeywordMethod method, std::string_view tag) {
    if (method == KeywordMethod::TfIdf) return tag != "w";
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
        const size_t length = detail::CharacterLength(word, pos, true);
        uint32_t c = length == 1 ? static_cast<unsigned char>(word[pos]) : 0;
        if (length == 3) c = detail::Utf8CodePoint(word, pos, length);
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

// Finds the candidates of text: words of two characters or more, with an
// allowed tag, that are no stop words. A word has the first tag that the
// POS dictionary lists for it rather than the tagger's (the segmentation
// alone takes a third of the time of the tagger's search, and F1 on the
// CSL abstracts is the same within 0.001; any listed tag scored lower); an
// unlisted word is a noun, or by its ASCII characters nx, m or w.
class CandidateFinder {
public:
    CandidateFinder(Analyzer& analyzer, const KeywordRequest& request, const KeywordTable& table)
        : _analyzer(analyzer), _request(request), _table(table), _posModel(PosModelOf(analyzer)) {}

    CandidateWords Find(const std::string& text) {
        CandidateWords found;
        for (const SentenceSpan& sentence : SplitSentences(_analyzer.Models(), text, _analyzer.TextEncoding())) {
            const std::string line = text.substr(sentence.begin, sentence.end - sentence.begin);
            std::vector<Token> tokens = _analyzer.Analyze(Task::Seg, line);
            for (Token& token : tokens) token.tag = DictionaryTag(token.text);
            JoinNames(line, tokens);
            const size_t first = found.sequence.size();
            for (const Token& token : tokens) Add(token, found);
            if (_request.allowPos.empty()) AddPhrases(line, tokens, first, found);
        }
        found.phrases.erase(std::remove_if(found.phrases.begin(), found.phrases.end(),
                                           [](const Candidate& phrase) { return phrase.count < kPhraseMinCount; }),
                            found.phrases.end());
        return found;
    }

    // The table's form of word: UTF-8.
    std::string Key(const std::string& word) {
        if (_analyzer.TextEncoding() == Encoding::Utf8) return word;
        std::string utf8;
        _codec.FromGbk(word, utf8);
        return utf8;
    }

private:
    static const detail::PosModel& PosModelOf(const Analyzer& analyzer) {
        const ModelSet& models = analyzer.Models();
        const detail::PosModel* model = detail::ImplAccess::Of(models).posModel.get();
        if (model == nullptr) {
            throw std::logic_error("the model set of " + models.Directory() + " cannot run keywords: it has no POS model");
        }
        return *model;
    }

    // The People's Daily standard cuts a person's name into surname and
    // given name (江 泽民): a one-character name before a name makes one word.
    void JoinNames(const std::string& line, std::vector<Token>& tokens) const {
        size_t kept = 0;
        for (size_t i = 0; i < tokens.size(); ++i) {
            Token& last = tokens[kept > 0 ? kept - 1 : 0];
            const bool joins = kept > 0 && last.tag == "nr" && tokens[i].tag == "nr" && last.end == tokens[i].begin &&
                               detail::CharacterCount(last.text, _analyzer.TextEncoding()) == 1;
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

    std::string DictionaryTag(const std::string& word) {
        const std::string* gbk = &word;
        if (_analyzer.TextEncoding() == Encoding::Utf8) {
            _codec.ToGbk(word, _gbk);
            gbk = &_gbk;
        }
        const std::vector<int>* listed = _posModel.Tags().WordRows().Find(*gbk);
        if (listed == nullptr || listed->empty()) return UnlistedTag(Key(word));
        return _posModel.Tags().GetPos(listed->front());
    }

    void Add(const Token& token, CandidateWords& found) {
        auto known = _index.find(token.text);
        size_t index = CandidateWords::kNone;
        if (known != _index.end()) {
            index = known->second;
        } else if (IsCandidate(token)) {
            index = found.candidates.size();
            found.candidates.push_back(Candidate{token.text, 0, 0, {}, {}});
        }
        // A word's tag may differ from one place to the next: each place is judged by its own.
        if (index != CandidateWords::kNone && !Allowed(token.tag)) index = CandidateWords::kNone;
        if (known == _index.end() && index != CandidateWords::kNone) _index.emplace(token.text, index);
        if (index != CandidateWords::kNone) ++found.candidates[index].count;
        found.sequence.push_back(index);
    }

    // The phrases that start at each word of a sentence; first is the
    // place of its first word in found.sequence.
    void AddPhrases(const std::string& line, const std::vector<Token>& tokens, size_t first, CandidateWords& found) {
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
    bool IsPhrasePart(const Token& token) {
        if (token.tag == "v" && detail::CharacterCount(token.text, _analyzer.TextEncoding()) == 1) return false;
        return IsOneOf(token.tag, kPhrasePartTags) && !_table.IsStopWord(AsciiLower(Key(token.text)));
    }

    void AddPhrase(const std::string& line, const std::vector<Token>& tokens, size_t from, size_t last, size_t first,
                   CandidateWords& found) {
        const std::string phrase = line.substr(tokens[from].begin, tokens[last].end - tokens[from].begin);
        const size_t chars = detail::CharacterCount(phrase, _analyzer.TextEncoding());
        if (chars < kPhraseMinChars || chars > kPhraseMaxChars) return;
        auto known = _phraseIndex.find(phrase);
        if (known == _phraseIndex.end()) {
            Candidate candidate{phrase, 0, 0, {}, {}};
            for (size_t j = from; j <= last; ++j) {
                candidate.parts.push_back(found.sequence[first + j]);
                candidate.partWords.push_back(tokens[j].text);
            }
            known = _phraseIndex.emplace(phrase, found.phrases.size()).first;
            found.phrases.push_back(std::move(candidate));
        }
        ++found.phrases[known->second].count;
    }

    bool Allowed(const std::string& tag) const {
        if (_request.allowPos.empty()) return AllowedByDefault(_request.method, tag);
        return std::find(_request.allowPos.begin(), _request.allowPos.end(), tag) != _request.allowPos.end();
    }

    bool IsCandidate(const Token& token) {
        if (!Allowed(token.tag)) return false;
        if (detail::CharacterCount(token.text, _analyzer.TextEncoding()) < 2) return false;
        return !_table.IsStopWord(AsciiLower(Key(token.text)));
    }

    Analyzer& _analyzer;
    const KeywordRequest& _request;
    const KeywordTable& _table;
    const detail::PosModel& _posModel;
    detail::GbkText _codec;
    std::string _gbk;
    std::unordered_map<std::string, size_t> _index;
    std::unordered_map<std::string, size_t> _phraseIndex;
};

void WeighByIdf(CandidateFinder& finder, const KeywordTable& table, CandidateWords& words) {
    size_t total = 0;
    for (const Candidate& candidate : words.candidates) total += candidate.count;
    for (Candidate& candidate : words.candidates) {
        candidate.weight = static_cast<double>(candidate.count) * table.Idf(finder.Key(candidate.word)) /
                           static_cast<double>(total);
    }
    for (Candidate& phrase : words.phrases) {
        const std::string key = finder.Key(phrase.word);
        double idf = table.Holds(key) ? table.Idf(key) : 0;
        for (const std::string& part : phrase.partWords) idf = std::max(idf, table.Idf(finder.Key(part)));
        phrase.weight =
            static_cast<double>(phrase.count) * idf * kPhraseIdfBoost / static_cast<double>(std::max<size_t>(total, 1));
    }
}

// PageRank over the undirected graph whose edges join candidates that come
// within the window of each other, weighted by how often they do.
void WeighByRank(CandidateWords& words) {
    const size_t n = words.candidates.size();
    std::vector<std::unordered_map<size_t, double>> edges(n);
    const std::vector<size_t>& sequence = words.sequence;
    for (size_t i = 0; i < sequence.size(); ++i) {
        if (sequence[i] == CandidateWords::kNone) continue;
        for (size_t j = i + 1; j < sequence.size() && j < i + kWindow; ++j) {
            if (sequence[j] == CandidateWords::kNone) continue;
            edges[sequence[i]][sequence[j]] += 1;
            edges[sequence[j]][sequence[i]] += 1;
        }
    }
    std::vector<double> outWeight(n, 0);
    for (size_t v = 0; v < n; ++v) {
        for (const auto& edge : edges[v]) outWeight[v] += edge.second;
    }
    std::vector<double> rank(n, 1.0 / static_cast<double>(n));
    std::vector<double> next(n);
    for (int round = 0; round < kRounds; ++round) {
        for (size_t v = 0; v < n; ++v) {
            double sum = 0;
            for (const auto& edge : edges[v]) sum += edge.second / outWeight[edge.first] * rank[edge.first];
            next[v] = (1 - kDamping) + kDamping * sum;
        }
        rank.swap(next);
    }
    const double best = n == 0 ? 1 : *std::max_element(rank.begin(), rank.end());
    for (size_t v = 0; v < n; ++v) words.candidates[v].weight = rank[v] / best;
    for (Candidate& phrase : words.phrases) {
        for (size_t part : phrase.parts) {
            if (part != CandidateWords::kNone) phrase.weight = std::max(phrase.weight, words.candidates[part].weight);
        }
        phrase.weight *= kPhraseRankBoost;
    }
}

}  // namespace

bool KeywordMethodByName(const std::string& name, KeywordMethod& method) {
    if (name != "tfidf" && name != "textrank") return false;
    method = name == "tfidf" ? KeywordMethod::TfIdf : KeywordMethod::TextRank;
    return true;
}

std::vector<Keyword> ExtractKeywords(Analyzer& analyzer, const std::string& text, const KeywordRequest& request) {
    const std::shared_ptr<const KeywordTable> own = request.table ? nullptr : KeywordTable::Of(analyzer.Models());
    const KeywordTable& table = request.table ? *request.table : *own;
    CandidateFinder finder(analyzer, request, table);
    CandidateWords words = finder.Find(text);
    std::vector<Keyword> keywords;
    if (words.candidates.empty() && words.phrases.empty()) return keywords;
    if (request.method == KeywordMethod::TfIdf) {
        WeighByIdf(finder, table, words);
    } else {
        WeighByRank(words);
    }
    // A phrase ties after the words it holds, which come first in the text.
    for (Candidate& phrase : words.phrases) words.candidates.push_back(std::move(phrase));
    // Candidates are in the order of their first place, which breaks ties.
    std::stable_sort(words.candidates.begin(), words.candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.weight > b.weight; });
    const size_t k = request.k == 0 ? words.candidates.size() : std::min(request.k, words.candidates.size());
    for (size_t i = 0; i < k; ++i) keywords.push_back(Keyword{words.candidates[i].word, words.candidates[i].weight});
    return keywords;
}

}  // namespace tarnel
