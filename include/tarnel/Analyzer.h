#ifndef TARNEL_ANALYZER_H
#define TARNEL_ANALYZER_H

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "tarnel/Encoding.h"
#include "tarnel/ModelSet.h"
#include "tarnel/Task.h"
#include "tarnel/Text.h"

namespace tarnel {

class UserDictionary;
class UserLexicon;

// The rules for text as it is written on the web. Web keeps URLs, e-mail
// addresses, file names, @mentions, dates, times and numbers in digits,
// Latin words with accents, hyphens or digits and emoji whole in seg and
// segpos, with fixed tags in segpos (nx; a mention nr when its name holds a
// Chinese character; t for dates and times, m for numbers, w for emoji;
// a number joined with a following unit such as 亿 is tagged by the model),
// and drops a UTF-8 byte-order mark that opens a line. User words win
// where they overlap a rule's span. In tok and tokpos, Web keeps URLs and
// e-mail addresses whole (tagged ADD) and makes an em dash between English
// words a token of its own. Ud is Web for the Chinese tasks; in tok and
// tokpos it cuts the tokens as Universal Dependencies' English Web Treebank
// cuts its syntactic words (a multi-word token such as "don't" gives "do"
// and "n't", each a span of the line), addresses and emoji whole. None
// analyses every character as the models alone do.
enum class Rules { None, Web, Ud };

// The script of the Chinese text. Hant converts every line to simplified
// for the analysis, one character for one, and gives the words in the
// line's own characters with the tags of the simplified analysis (offsets
// are into the line itself); Hans analyses the characters as they are;
// Auto converts a line that holds a character only traditional text uses
// (裡, 臺, not 乾 or 著). The conversion needs the model set's table (the
// file Hant); a set without one analyses every line as it is.
enum class Script { Auto, Hans, Hant };

// "web", "ud" or "none"; false for another name.
bool RulesByName(const std::string& name, Rules& rules);
// "auto", "hans" or "hant"; false for another name.
bool ScriptByName(const std::string& name, Script& script);

// How finely the Chinese segmentation cuts. Word gives the segmentation's
// words. Search, for search indexes (a query for 北京 must find 北京市),
// gives each word preceded by the words of the model set's lexicon (those of
// two or more characters in its POS dictionary) that lie inside it, ordered
// by position, each with its own offsets and, when tagged, its dictionary tag.
// Sub-words come only from words: none starts or ends inside a number,
// date, time, URL, e-mail address, mention, file name or emoji as the web
// rules find them (whichever rules are applied), so 3.14 and 12:30 have
// none, 12% has 12. A line that the script converts gets the sub-words of
// its simplified form, in its own characters (臺北市 gives 臺北 as 台北市
// gives 台北).
// Full, for seg alone and without the models' search, gives every word of
// two or more characters of the lexicon, the set's open lexicon (Lexicon),
// the user words and the user lexicon that occurs in the text, overlaps and
// all, by first character and then by length, and each character that no
// such word covers (a run of ASCII letters and digits as one); deleted
// words (UserDictionary::Delete) are left out.
enum class Granularity { Word, Search, Full };

// A word or token of a result. begin and end are byte offsets into the
// string the caller passed: text is input[begin, end) for every task but
// the English splits that insert no bytes (e.g. "cannot" gives "can" and
// "not", each with its own bytes).
struct Token {
    std::string text;
    // The POS tag; "" for segmentation and tokenization.
    std::string tag;
    size_t begin = 0;
    size_t end = 0;
    // The same span in characters: code points in UTF-8 (as Python and
    // JavaScript count them; a byte that is not UTF-8 counts as one), and
    // in GBK its one- and two-byte characters.
    size_t charBegin = 0;
    size_t charEnd = 0;
    // Granularity::Search: a word of the lexicon inside the next token that
    // is not one (its word).
    bool subWord = false;
};

// A named entity that Analyzer::Entities found: its type (PER, LOC or
// ORG), its text, bytes and characters as a Token's, and the tokens it
// covers: firstToken .. endToken - 1 of what Analyze gives for the same
// task and sentence.
struct Entity {
    std::string text;
    std::string type;
    size_t begin = 0;
    size_t end = 0;
    size_t charBegin = 0;
    size_t charEnd = 0;
    size_t firstToken = 0;
    size_t endToken = 0;
};

// One line of a text that Analyzer::AnalyzeText split (see SplitLines):
// its bytes in the text, without the line break, the same span in
// characters, and its tokens, whose offsets are into the whole text too.
struct TextLine {
    size_t begin = 0;
    size_t end = 0;
    size_t charBegin = 0;
    size_t charEnd = 0;
    std::vector<Token> tokens;
};

// The per-thread side of the engine: search state and scratch room over one
// shared ModelSet. Use one Analyzer per thread; creating one is cheap (a few
// megabytes at most, most of it filled on first use).
//
// Every call takes one sentence (one line); leading and trailing white space
// is ignored and a line of only white space gives no tokens. A call whose
// models the set does not hold throws std::logic_error.
class Analyzer {
public:
    explicit Analyzer(std::shared_ptr<const ModelSet> models, Encoding encoding = Encoding::Gbk);
    ~Analyzer();
    Analyzer(Analyzer&&) noexcept;
    Analyzer& operator=(Analyzer&&) noexcept;

    // Chinese word segmentation.
    std::vector<Token> Segment(const std::string& sentence);
    // Chinese segmentation and POS tagging.
    std::vector<Token> SegmentAndTag(const std::string& sentence);
    // The two above at a granularity. Search needs a set loaded with its
    // search lexicon (ModelParts::searchLexicon, which ModelSet::Load reads
    // with the other models): LoadFailure for a set without one.
    std::vector<Token> Segment(const std::string& sentence, Granularity granularity);
    std::vector<Token> SegmentAndTag(const std::string& sentence, Granularity granularity);
    // POS tags of words already segmented (white space between words).
    std::vector<Token> TagSegmented(const std::string& line);
    // POS tags of the given words; offsets are into the words joined by single spaces.
    std::vector<Token> TagWords(const std::vector<std::string>& words);
    // English tokenization.
    std::vector<Token> Tokenize(const std::string& sentence);
    // English tokenization and POS tagging.
    std::vector<Token> TokenizeAndTag(const std::string& sentence);
    // English POS tags of tokens already split (white space between tokens).
    std::vector<Token> TagTokenized(const std::string& line);
    // One of the above by task, and at a granularity: Search serves Seg and
    // SegPos alone (std::invalid_argument for another task) and needs what
    // Segment needs.
    std::vector<Token> Analyze(Task task, const std::string& line);
    std::vector<Token> Analyze(Task task, const std::string& line, Granularity granularity);
    // The entities of a sentence: Chinese for Ner, English for TokNer
    // (std::invalid_argument for another task). The set must hold the
    // entity models (ModelParts::entities).
    std::vector<Entity> Entities(Task task, const std::string& sentence);
    // A text of many lines, split as SplitLines does and each line analysed
    // as Analyze does.
    std::vector<TextLine> AnalyzeText(Task task, const std::string& text);
    // The same at a granularity, as Analyze takes it (Full serves Seg alone).
    std::vector<TextLine> AnalyzeText(Task task, const std::string& text, Granularity granularity);

    // The command line's output line for one input line, without its
    // newline: "word " per word for seg, "word/tag " for the tagging tasks,
    // tokens joined by single spaces for tok; at a granularity, as Analyze
    // takes it, the sub-words as words.
    std::string Line(Task task, const std::string& line);
    std::string Line(Task task, const std::string& line, Granularity granularity);

    // The script of the Chinese lines: Auto for Utf8 Analyzers, Hans for
    // Gbk ones unless set. User words are then honoured in either script.
    void SetScript(Script script);
    Script TextScript() const;

    // Words that come out whole (seg, segpos) and keep their tags (segpos,
    // pos); replaces the words attached or added before. Throws LoadFailure
    // naming the file and line of a tag the set's POS model lacks (a set
    // without one checks no tag).
    void SetUserDictionary(const UserDictionary& words);
    // Adds one word, in the Analyzer's encoding, to this Analyzer's user
    // words, with a tag ("" for none). Throws std::invalid_argument for a
    // bad word or a tag the POS model lacks.
    void AddWord(const std::string& word, const std::string& tag = "");
    const UserDictionary& UserWords() const;

    // Likely words for the segmentation of seg and segpos (see
    // UserLexicon); replaces the lexicon attached before. A set whose
    // segmentation model takes no lexicon features ignores them.
    void SetUserLexicon(const tarnel::UserLexicon& words);
    const tarnel::UserLexicon& UserLexicon() const;

    // The rules applied from the next call on; None when not set.
    void SetRules(Rules rules);
    Rules AppliedRules() const;

    const ModelSet& Models() const;
    Encoding TextEncoding() const;

private:
    class State;
    std::shared_ptr<const ModelSet> _models;
    std::unique_ptr<State> _state;
};

}  // namespace tarnel

#endif
