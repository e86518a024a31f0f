#ifndef TARNEL_CHINESE_SEGMENTOR_H
#define TARNEL_CHINESE_SEGMENTOR_H

#include <string>
#include <vector>

#include "chinese/CharType.h"
#include "chinese/FastSegScore.h"
#include "chinese/LatinStops.h"
#include "chinese/LikelyWords.h"
#include "chinese/SegRecords.h"
#include "chinese/SegScore.h"
#include "chinese/TextRules.h"
#include "chinese/UserWordTrie.h"
#include "util/Span.h"

namespace tarnel::detail {

// Word segmentation as character tagging with B, M, E and S: one lattice node
// per character, a beam search over tag sequences, and the sentence and file
// drivers around them. Holds one sentence at a time.
class Segmentor {
public:
    static const int kBeam = 20;
    // Alternatives of one position: at most one per tag.
    static const size_t kMaxAlts = SegAlts::kCapacity;
    static_assert(kMaxAlts == BigramGrid::kSide, "a step grid holds every pair of alternatives");
    // A stage size and a back-pointer are kept in a byte each.
    static_assert(kBeam < 128, "beam too wide for the packed back-pointers");
    // Sentences up to this many characters keep their room for the next one.
    static const size_t kKeptChars = 1 << 16;
    // Positions whose steps are listed, and whose nodes are built, together.
    static const size_t kStepBlock = 64;
    // Room for a block of nodes and the node before it; a power of two.
    static const size_t kRingNodes = 2 * kStepBlock;

    // alpha weighs the bigram LM against the ME model; segScore (not owned)
    // must outlive it.
    Segmentor(SegScore& segScore, double alpha);
    // The same drivers over the linear-chain model: a Viterbi over the four
    // tags, with the same rules and user words. fastScore (not owned) must
    // outlive it.
    explicit Segmentor(FastSegScore& fastScore);
    Segmentor(const Segmentor&) = delete;
    Segmentor& operator=(const Segmentor&) = delete;

    // Words that come out whole wherever they occur; nullptr (or an empty
    // dictionary) for none. Not owned.
    void SetUserDictionary(const UserWordTrie* words);
    // Words that never come out whole, even where the models would give
    // them; nullptr (or an empty dictionary) for none. Not owned.
    void SetDeletedWords(const UserWordTrie* words);
    // Whether the spans of TextRules come out whole (user words win where
    // they overlap); standIns as TextRules::Find takes them. Not owned.
    void SetRules(bool web, const std::vector<std::string>* standIns);
    // The words whose final full stop stays with them; any other full stop
    // after a Latin word is a word of its own (FindLatinStops). nullptr (the
    // default) for none. Not owned.
    void SetAbbreviations(const AbbreviationSet* abbreviations);
    // A user's likely words, which pull towards keeping themselves whole as
    // LikelyWords weighs them; nullptr for none. Only for a model with an
    // open lexicon, whose marks they read. Not owned.
    void SetLikelyWords(const Lexicon* words);

    // A span of the rules that the last SegmentSpans kept whole: bytes
    // [begin, end) of its line and the POS tag of its word.
    struct RuleWord {
        size_t begin;
        size_t end;
        const char* tag;
    };
    const std::vector<RuleWord>& RuleWords() const { return _ruleWords; }

    // The LM token stem of a character: the ASCII parentheses stay, classes
    // 0, 1 and 3 become their code, anything else stays itself.
    static std::string TokenOf(const CharType* charType, const std::string& ch);

    // The steps that build the search's nodes as it reaches them, open to
    // inspection: NoteSentence once per sentence, then BuildNodes for its
    // blocks of characters. Nodes first .. last - 1 of chars go into nodes,
    // the first into nodes[0].
    void NoteSentence(const std::vector<std::string>& chars);
    void BuildNodes(const std::vector<std::string>& chars, size_t first, size_t last, SegNode* nodes);

    // The words of line, white space at both ends left out, as spans of
    // line; none when no path exists or a tag is invalid. A space (or the
    // ideographic space) always ends a word, even one the search kept
    // inside a word.
    void SegmentSpans(const std::string& line, std::vector<Span>& words);

private:
    // What the lattice takes from one character: its class, the rules'
    // tests and the vocabulary indices of its B, E, M and S tokens.
    struct CharInfo {
        bool ready;
        bool parenthesis;
        bool latinJoiner;
        int charClass;
        int words[4];
    };

    const CharInfo& InfoOf(const std::string& ch);
    void MarkFixedWords(const std::vector<std::string>& chars);
    // The rule spans that no user word overlaps, into _ruleMatches.
    void KeepRulesOutsideUserWords();
    // The Latin full stops of chars outside the user words and the rule spans, into _stops.
    void FindStops(const std::vector<std::string>& chars);
    void MarkWhole(size_t begin, size_t length);
    void MarkUnbroken(size_t begin, size_t length);
    void MarkNeighbours(size_t begin, size_t length, size_t count);
    // _ruleMatches as bytes of a line whose chars start at begin.
    void NoteRuleWords(size_t begin);
    // The tags (TagMask) that character i of n may take; sets _noPath when
    // the limits of a deleted word leave it none.
    int AllowedTags(size_t i, size_t n);
    void AddAlternatives(size_t i, const std::vector<std::string>& chars, SegNode& node);
    bool BestFastTags(const std::vector<std::string>& chars);
    // Searches again, under more and more tag limits, while the best path
    // holds a deleted word: the best of the paths that split it or join it
    // with a neighbour, until none holds one or no such path is left (a
    // user word over it wins).
    void AvoidDeletedWords();
    // A limit: the tags that character at keeps, as a mask of B, E, M and S.
    struct Limit {
        size_t at;
        int mask;
    };
    // Rounds of AvoidDeletedWords that choose the best limit for one word.
    static const size_t kChosenRounds = 8;
    // Narrows the limits to the best path without word, into _pathTags;
    // false, the path unchanged, when there is none.
    bool LimitBest(const UserWordTrie::Match& word);
    // Narrows the limits to split every word of _deletedFound; false when no path is left.
    bool LimitEvery();
    // The words of _pathTags, as SpanTagged cuts them, that are deleted
    // words, into _deletedFound; false for none.
    bool FindDeletedWords();
    // The best path under limits [first, last) as well as _avoidMasks, into
    // _pathTags, and its score; false when there is none or they narrow nothing.
    bool SearchLimited(const Limit* first, const Limit* last, double& score);
    // Whether a character always ends a word (SpanTagged): a space, the
    // ideographic space, a zero byte.
    static bool EndsWord(const std::string& ch);
    // Node i of the sentence being searched, while the search is near it.
    const SegNode& Node(size_t i) const { return _ring[i & (kRingNodes - 1)]; }
    double MeScore(size_t i, int tag) const;
    // A hypothesis of the bigram search: alternative alt (of tag slot slot)
    // of its position, the slot of the tag before it (kEdge at the start),
    // its back-pointer into the stage before and its score.
    struct SegHyp {
        double score;
        signed char alt;
        signed char slot;
        signed char prevSlot;
        signed char prev;
    };
    // The hypotheses of one stage, best first.
    struct Stage {
        SegHyp hyps[kBeam];
        size_t count;
    };

    int SearchBigram();
    bool FastStage(size_t i);
    void SortStage(size_t count);
    void StartHyps();
    void ExtendHyps(size_t i);
    void Offer(const SegHyp& hyp);
    void CollectKept();
    // The hypotheses of a stage that recombination keeps for one tag (at most
    // one per previous tag or the start), with the order they were made in.
    struct KeptHyps {
        static const size_t kCapacity = kMaxAlts + 1;
        SegHyp hyps[kCapacity];
        int orders[kCapacity];
        size_t count;
        double best;
    };
    static_assert(kMaxAlts * KeptHyps::kCapacity <= static_cast<size_t>(kBeam), "a stage holds every kept hypothesis");
    void ListSteps(size_t first, size_t last);
    static size_t WordsOf(const SegNode& node, int* words, size_t* slots);
    void ListStepsFrom(size_t i);
    void FillStepTable();
    // The LM score of the step from alternative a of position i - 1 (a = 0:
    // the sentence start) into alternative b of position i (b = 0: the
    // sentence end at i = n), for a step that _mayStep allows.
    double StepScore(size_t i, size_t a, size_t b) const;
    // The slot of the sentence's start and end in _mayStep; those of the
    // tags that may end it.
    static const size_t kEdge = kMaxAlts;
    static const size_t kSlotE = 1;
    static const size_t kSlotS = 3;
    bool MayFollow(int prevTag, int nextTag) const;
    double Score(double prevScore, const SegAlt& alt, double lmScore) const;
    // The best path's tags of chars into _pathTags; false when no complete path exists.
    bool BestTags(const std::vector<std::string>& chars);
    // Free the room of a huge sentence once it is no longer needed: the
    // back-pointers after the search, the rest after the sentence, so that
    // neither is held while its words are tagged or for the ordinary
    // sentences after it.
    void ReleaseHugeSearch();
    void ReleaseHugeScratch();
    template <class T>
    static void Release(std::vector<T>& room) {
        std::vector<T>().swap(room);
    }
    // The words of _chars, whose first byte is at offset begin, by the tags
    // (B, E, M or S) of their path.
    void SpanTagged(size_t begin, const std::vector<int>& tags, std::vector<Span>& words);

    int _tagB;
    int _tagE;
    int _tagM;
    int _tagS;
    int _tagCount;
    bool _mayStep[kEdge + 1][kEdge + 1] = {};
    double _alpha;
    // The nodes of the search: the block being searched and the node before it.
    std::vector<SegNode> _ring;
    const std::vector<std::string>* _searchChars = nullptr;
    const CharType* _charType;
    SegScore* _segScore;
    FastSegScore* _fastScore = nullptr;
    std::vector<uint8_t> _fastAllowed;
    const UserWordTrie* _userWords = nullptr;
    const UserWordTrie* _deletedWords = nullptr;
    // While AvoidDeletedWords searches: the tags still allowed at each
    // character, and whether a limit left a character none (no path then).
    bool _avoiding = false;
    bool _noPath = false;
    std::vector<int> _avoidMasks;
    std::vector<Span> _avoidSpans;
    std::vector<size_t> _charStarts;
    std::vector<UserWordTrie::Match> _deletedFound;
    // The deleted words of this sentence that no path avoids.
    std::vector<UserWordTrie::Match> _deletedKept;
    // The score of the best complete path of the last search.
    double _bestScore = 0.0;
    bool _rules = false;
    const std::vector<std::string>* _standIns = nullptr;
    TextRules _textRules;
    const AbbreviationSet* _abbreviations = nullptr;
    const Lexicon* _likely = nullptr;
    LikelyWords _likelyWords;

    // Scratch reused from sentence to sentence.
    std::vector<std::string> _chars;
    std::vector<const CharInfo*> _charInfo;
    // ME log probabilities of characters _meFirst .. (a block at a time),
    // _tagCount per character.
    std::vector<double> _meScores;
    size_t _meFirst = 0;
    // The tags the user words allow each character; 0 leaves it to the rules.
    std::vector<UserWordTrie::Match> _userMatches;
    std::vector<TextRules::Match> _ruleFound;
    std::vector<TextRules::Match> _ruleMatches;
    std::vector<RuleWord> _ruleWords;
    std::vector<size_t> _stops;
    // Whether the sentence has a user word or a rule span, and so _userMasks.
    bool _fixed = false;
    std::vector<int> _userMasks;
    std::string _token;
    // Per character slot; _uncached serves any other string.
    std::vector<CharInfo> _charCache;
    CharInfo _uncached;
    // The steps into positions _stepFirst .. _stepLast (ListSteps): a grid
    // of them per position, and their LM scores, BigramGrid::kCells each.
    size_t _stepFirst = 1;
    size_t _stepLast = 0;
    std::vector<BigramGrid> _stepGrids;
    std::vector<double> _stepScores;
    // The stage before the one being made, and that one.
    Stage _stages[2];
    Stage* _before = &_stages[0];
    Stage* _current = &_stages[1];
    KeptHyps _kept[kMaxAlts];
    int _offered = 0;
    // The back-pointers of every stage: the tag slot and the previous state
    // of each surviving state, and the number of states per stage.
    std::vector<signed char> _traceSlots;
    std::vector<signed char> _tracePrevs;
    std::vector<unsigned char> _stageSizes;
    std::vector<int> _pathTags;
};

inline bool Segmentor::MayFollow(int prevTag, int nextTag) const {
    if (prevTag == _tagB || prevTag == _tagM) return nextTag == _tagM || nextTag == _tagE;
    return nextTag == _tagB || nextTag == _tagS;
}

// The score of a new hypothesis, summed in this order.
inline double Segmentor::Score(double prevScore, const SegAlt& alt, double lmScore) const {
    double score = (1.0 - _alpha) * alt.meScore;
    score += prevScore;
    score += _alpha * lmScore;
    return score;
}

inline double Segmentor::StepScore(size_t i, size_t a, size_t b) const {
    return _stepScores[(i - _stepFirst) * BigramGrid::kCells + a * BigramGrid::kSide + b];
}

}  // namespace tarnel::detail

#endif
