#ifndef TARNEL_CHINESE_POSSCORE_H
#define TARNEL_CHINESE_POSSCORE_H

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "chinese/CharType.h"
#include "chinese/PosModel.h"
#include "chinese/UserWordTrie.h"
#include "model/Lexicon.h"
#include "model/PairTexts.h"
#include "model/PairWords.h"
#include "model/WordCache.h"
#include "model/WordFeatures.h"

namespace tarnel::detail {

// Features and scores of the Chinese POS tagger over a loaded PosModel, and
// the candidate tags of a word that its dictionary and the user's words
// allow. One per thread: it holds that thread's user words, word cache and
// scratch room.
class PosScore {
public:
    typedef std::vector<std::pair<int, double>> FeatureList;
    typedef std::vector<std::pair<std::string, double>> FeatureTexts;
    typedef PosModel::TemplateSet TemplateSet;
    static const TemplateSet kShapeTemplates = PosModel::kShapeTemplates;
    static const TemplateSet kExtraTemplates = PosModel::kExtraTemplates;
    static const TemplateSet kLexiconTemplates = PosModel::kLexiconTemplates;

    // model must outlive the scorer.
    explicit PosScore(const PosModel& model);
    ~PosScore();
    PosScore(const PosScore&) = delete;
    PosScore& operator=(const PosScore&) = delete;

    const PosModel& Model() const { return _model; }

    // The twelve static feature texts of the window's middle word with their
    // values, then the extra ones asked for; the trainer builds its events
    // with this same function. The window holds three or five words; the
    // words two away need five. lexicon: that of templates 20 to 22, 27
    // and 28 (nullptr: none); user: a user's likely words, whose tags win.
    static void BuildFeatureTexts(const CharType* charType, const std::deque<std::string>& window, FeatureTexts& texts,
                                  TemplateSet extra = 0, const Lexicon* lexicon = nullptr,
                                  const Lexicon* user = nullptr);
    // The previous-tag feature text.
    static std::string PrevTagFeature(bool atSentenceStart, const std::string& prevTagName);

    void GenerateFeatures(const std::deque<std::string>& window, FeatureList& features);
    // For the search: the previous-tag feature of a context (TagModel's index),
    // the per-tag sums of a node's features, and those with the previous-tag
    // feature added, whose distribution scores the context's last tag.
    int PrevTagFeatureId(const int* context, size_t) const { return PrevTagFeatureOf(context[0]); }
    void StaticSums(const FeatureList& features, std::vector<double>& sums) const;
    void PrevTagSums(const std::vector<double>& staticSums, int prevTagFeature, std::vector<double>& sums) const;

    static int SplitWord(const std::string& word, std::vector<std::string>& pieces);
    const std::string& GetPos(int tagId) const;
    int GetPosSize() const;

    // The word's candidate tags; false for none.
    bool GetPossiblePos(const std::string& word, std::vector<int>& tags);
    // The id of a tag name, or -1 without a message.
    int FindTag(const std::string& name) const { return _model.FindTag(name); }
    // A user word with a tag the model knows has that tag as its only
    // candidate; other words keep theirs. nullptr for none. Not owned.
    void SetUserDictionary(const UserWordTrie* words);
    // A user's likely words: with a model of lexicon templates their tags
    // are lexicon tags (winning over the lexicon's), a candidate of a Dict
    // word and the candidate of any other; nullptr for none. Not owned.
    void SetUserLexicon(const Lexicon* words);

private:
    // The texts of the word-pair templates (4 to 6, 15, 16 and 19) of a
    // window; first and last are the middle word's characters.
    // sides: the pairSides of w0, w1 and w2; a text whose words cannot
    // stand where it puts them is added absent.
    void BuildPairTexts(const std::string& w0, const std::string& w1, const std::string& w2, const std::string& first,
                        const std::string& last, const std::string& tag0, const std::string& tag2,
                        const uint32_t* sides);
    // The pairSides of a word whose first and last characters are head and tail.
    uint32_t PairSidesOf(const std::string& word, const std::string& head, const std::string& tail) const;
    // The word's features; its head and tail are its first and last characters.
    void FillWordFeatures(const std::string& word, WordFeatures& info);
    // The word's entry of the word cache, filled on a miss; it holds until the next lookup.
    const WordFeatures& CachedWord(const std::string& word);
    // The candidate tags of GetPossiblePos, worked out for the word cache.
    bool FindPossiblePos(const std::string& word, std::vector<int>& tags);
    // "0/B_0" when the previous tag is -1 (the sentence start).
    int PrevTagFeatureOf(int prevTag) const {
        return prevTag == -1 ? _model.Tags().StartFeature() : _model.Tags().PrevTagFeature(prevTag);
    }
    int UserTag(const std::string& word) const;
    // The tag of word in lexicon as a model tag id (modelTags maps the
    // lexicon's tags to them); -1 when it has none the model knows.
    static int LexiconTagId(const Lexicon& lexicon, const std::vector<int>& modelTags, const std::string& word);

    const PosModel& _model;
    const Lexicon* _userLexicon = nullptr;
    std::vector<int> _userLexiconTags;
    FeatureTexts _texts;
    std::vector<int> _ids;
    std::vector<uint32_t> _hashes;
    WordCache<WordFeatures> _words;
    // A window of one word, for its cache entry.
    std::deque<std::string> _alone;
    PairTexts _pairs;
    std::vector<std::string> _pieces;
    // The candidates of a word being cached, before they are copied to its entry.
    std::vector<int> _possible;
    const UserWordTrie* _userWords = nullptr;
    // Tag ids by the user dictionary's tag names.
    std::vector<int> _userTagIds;
};

}  // namespace tarnel::detail

#endif
