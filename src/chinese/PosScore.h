#ifndef TARNEL_CHINESE_POSSCORE_H
#define TARNEL_CHINESE_POSSCORE_H

#include <cstdint>
#include <deque>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "chinese/CharType.h"
#include "chinese/UserWordTrie.h"
#include "model/Lexicon.h"
#include "model/PairTexts.h"
#include "model/PairWords.h"
#include "model/TagModel.h"
#include "model/TagRows.h"
#include "model/WordCache.h"
#include "model/WordFeatures.h"

namespace tarnel::detail {

// Features and scores of the Chinese POS tagger, and the dictionary that
// limits the candidate tags of a word.
class PosScore {
public:
    typedef std::vector<std::pair<int, double>> FeatureList;
    typedef std::vector<std::pair<std::string, double>> FeatureTexts;

    explicit PosScore(const CharType* charType);
    // A scorer of its own (scratch room) over the model and dictionary that
    // loaded has loaded, which both then share: one per thread.
    PosScore(const PosScore& loaded, const CharType* charType);
    ~PosScore();
    PosScore(const PosScore&) = delete;
    PosScore& operator=(const PosScore&) = delete;

    // Bit n set: template n of the extra ones, 13 to 19 and 23 to 26, is built. The
    // lexicon templates: 20 the word's tag in the open lexicon, 21 that tag
    // with the word's last character, 22 the lexicon tags of the words
    // before and after ("-" for none).
    typedef uint32_t TemplateSet;
    // The templates of a word's characters: 23 its first two and 24 its
    // last two (three characters or more), 25 the Chinese-name codes of its
    // first four with its length, 26 whether none, some or all are
    // foreign-name characters with its length; of the lexicon, 27 and 28
    // the tag and length of the longest lexicon word that ends or begins it.
    static const TemplateSet kShapeTemplates = 0x3Fu << 23;
    static const TemplateSet kExtraTemplates = 0x7Fu << 13 | 0xFu << 23;
    static const TemplateSet kLexiconTemplates = 7u << 20 | 3u << 27;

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

    // Loads the model and the dictionary, its progress and warnings on
    // progress; lexicon is the set's open lexicon (nullptr when it has
    // none). A fault, or a model with the lexicon template but no lexicon,
    // throws a FormatError.
    void Initialize(const std::string& modelPath, const std::string& dictPath, std::ostream& progress,
                    std::shared_ptr<const Lexicon> lexicon = nullptr);
    // The word's candidate tags; false for none.
    bool GetPossiblePos(const std::string& word, std::vector<int>& tags);
    // The id of a tag name, or -1 without a message.
    int FindTag(const std::string& name) const;
    // A user word with a tag the model knows has that tag as its only
    // candidate; other words keep theirs. nullptr for none. Not owned.
    void SetUserDictionary(const UserWordTrie* words);
    // A user's likely words: with a model of lexicon templates their tags
    // are lexicon tags (winning over the lexicon's), and an unknown word's
    // candidates; nullptr for none. Not owned.
    void SetUserLexicon(const Lexicon* words);

private:
    // The texts of the word-pair templates (4 to 6, 15, 16 and 19) of a
    // window; first and last are the middle word's characters.
    // sides: the pairSides of w0, w1 and w2; a text whose words cannot
    // stand where it puts them is added absent.
    void BuildPairTexts(const std::string& w0, const std::string& w1, const std::string& w2, const std::string& first,
                        const std::string& last, const std::string& tag0, const std::string& tag2,
                        const uint32_t* sides);
    // The prefixes of the pair templates that pairSides covers.
    static const std::vector<std::string>& PairPrefixes();
    // The pairSides of a word whose first and last characters are head and tail.
    uint32_t PairSidesOf(const std::string& word, const std::string& head, const std::string& tail) const;
    // The word's features; its head and tail are its first and last characters.
    void FillWordFeatures(const std::string& word, WordFeatures& info);
    // The word's entry of the word cache, filled on a miss; it holds until the next lookup.
    const WordFeatures& CachedWord(const std::string& word);
    // The candidate tags of GetPossiblePos, worked out for the word cache.
    bool FindPossiblePos(const std::string& word, std::vector<int>& tags);
    // The loading steps, into the model and dictionary being loaded.
    static void LoadDict(const std::string& path, TagModel& tags, TagRows& charRows, std::ostream& warnings);
    static void LoadSection(std::istream& in, const std::string& path, const MeModel& model, TagRows& rows,
                            std::ostream& warnings);
    static void ResolveTags(const MeModel& model, const std::vector<std::string>& fields, std::vector<int>& row,
                            std::ostream& warnings);
    static void CachePrevTagFeatures(TagModel& tags);
    // "0/B_0" when the previous tag is -1 (the sentence start).
    int PrevTagFeatureOf(int prevTag) const {
        return prevTag == -1 ? _tags->StartFeature() : _tags->PrevTagFeature(prevTag);
    }
    int UserTag(const std::string& word) const;
    // The tag of word in lexicon as a model tag id into tags, when it has one the model knows.
    void AddLexiconTag(const Lexicon& lexicon, const std::vector<int>& modelTags, const std::string& word,
                       std::vector<int>& tags) const;

    // Loaded once and then only read, shared by the scorers of all threads:
    // the model with the word section of the dictionary, and its character section.
    std::shared_ptr<const TagModel> _tags;
    std::shared_ptr<const TagRows> _charRows;
    // The parts of the model's pair feature names (nullptr before loading).
    std::shared_ptr<const PairWords> _pairWords;
    const CharType* _charType;
    // The extra templates the model knows, found once at load.
    TemplateSet _extra = 0;
    // With template 20: the lexicon, and the model's tag id of each of its
    // tags (-1: one the model lacks), which unknown words may also take.
    std::shared_ptr<const Lexicon> _lexicon;
    std::vector<int> _lexiconTags;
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
