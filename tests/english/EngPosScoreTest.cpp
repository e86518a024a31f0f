/*
 * Checks how a window of words becomes numbered feature texts, how a loaded model turns the texts
 * it knows into ids and values, and how the scorer rates tags from them. The first tests call the
 * static text builders and need no files. The others write a small model and dictionary into a
 * temporary directory, load them and compare the scorer's answers with hand-computed ones. Loading
 * must come first, since the scorer is built from the loaded model. Broken or missing files are
 * expected to end in a fault whose text is compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "english/EngPosScore.h"
#include "english/EngTestData.h"
#include "model/TagSearchOracle.h"
#include "support/KnownTexts.h"
#include "support/LoadFault.h"

using tarnel::detail::EngPosModel;
using tarnel::detail::EngPosScore;

namespace {

// The texts from index from onwards, without their values; from lets a test skip the leading
// templates it doesn't check. A from at or past the end gives an empty list.
std::vector<std::string> TextsOf(const EngPosScore::FeatureTexts& texts, size_t from) {
    std::vector<std::string> names;
    for (size_t i = from; i < texts.size(); ++i) names.push_back(texts[i].first);
    return names;
}

TEST(EngPosScoreTexts, WindowTemplatesAndValues) {
    // The tagged word is the middle one. Here the word itself has value 2, its pairs with a
    // neighbour 3 and the rest 1; the one-letter word adds no affix texts, so numbers 7 to 14 are
    // absent.
    EngPosScore::FeatureTexts texts;
    EngPosScore::BuildFeatureTexts({"B_0", "a", "E_0"}, texts);
    const EngPosScore::FeatureTexts expected = {
        {"1/B_0", 1.0}, {"2/a", 2.0}, {"3/E_0", 1.0}, {"4/B_0/a", 3.0}, {"5/a/E_0", 3.0},
        {"6/B_0/E_0", 1.0}, {"15/0", 1.0}, {"16/0", 1.0}, {"17/0", 1.0},
    };
    EXPECT_EQ(expected, texts);
}

TEST(EngPosScoreTexts, AffixAndShapeTemplates) {
    // A prefix must be shorter than the word, and at most four characters: "the" gives t and th
    // but not the whole word. "of" gives a prefix and no suffix, while "the" gives e and he.
    const struct {
        const char* word;
        std::vector<std::string> tail;
    } cases[] = {
        {"Mid-1990s",
         {"7/M", "8/Mi", "9/Mid", "10/Mid-", "11/s", "12/0s", "13/90s", "14/990s", "15/1", "16/1", "17/1"}},
        {"a", {"15/0", "16/0", "17/0"}},
        {"of", {"7/o", "15/0", "16/0", "17/0"}},
        {"the", {"7/t", "8/th", "11/e", "12/he", "15/0", "16/0", "17/0"}},
    };
    // One vector for every row, so shorter results must not keep stale entries.
    EngPosScore::FeatureTexts texts;
    for (const auto& c : cases) {
        EngPosScore::BuildFeatureTexts({"x", c.word, "y"}, texts);
        // The first six texts are the window templates 1 to 6, present for every word and checked
        // by the test above, so the comparison starts after them.
        EXPECT_EQ(c.tail, TextsOf(texts, 6)) << "word: " << c.word;
        for (size_t i = 6; i < texts.size(); ++i) EXPECT_EQ(1.0, texts[i].second);
    }
}

// The extra templates follow the fixed ones, each only when asked for.
TEST(EngPosScoreTexts, ExtraTemplates) {
    // A TemplateSet is a bit mask in which bit n asks for template n, as 1u << 21 does below. This
    // set leaves out template 30: the rows that use it expect no 30/ text.
    const EngPosScore::TemplateSet all = EngPosScore::kExtraTemplates;
    const struct {
        // Five words with the tagged one at index 2. For Mid-1990s, 21 folds runs of like
        // characters into Xx-dx, and 22 and 23 are the first and last five characters, Mid-1 and
        // 1990s. Shorter words such as "well" get neither, which is why that row expects nothing.
        std::deque<std::string> window;
        EngPosScore::TemplateSet extra;
        std::vector<std::string> tail;
    } cases[] = {
        {{"a", "B_0", "Mid-1990s", "c", "d"},
         all,
         {"18/a", "19/d", "20/mid-1990s", "21/Xx-dx", "22/Mid-1", "23/1990s", "24/c/d", "25/a/B_0", "26/X_d/x"}},
        {{"B_0", "B_0", "the", "E_0", "E_0"},
         all,
         {"18/B_0", "19/E_0", "20/the", "21/x", "24/E_0/E_0", "25/B_0/B_0", "26/X_d/X_d"}},
        {{"x", "w", "U.S.", "y", "z"}, all, {"18/x", "19/z", "20/u.s.", "21/X.X.", "24/y/z", "25/x/w", "26/x/x"}},
        {{"x", "w", "-well-", "y", "z"}, 1u << 21 | 1u << 23, {"21/-x-", "23/well-"}},
        {{"x", "w", "well", "y", "z"}, 1u << 22, {}},
        {{"x", "w", "me@x.org", "y", "z"}, 1u << 30, {"30/1"}},
        {{"x", "w", "x.com", "y", "z"}, 1u << 30, {"30/1"}},
        {{"x", "w", "Mid-1990s", "y", "z"}, 0, {}},
    };
    EngPosScore::FeatureTexts texts;
    for (const auto& c : cases) {
        // The same window built without extras is the reference: asking for extras must leave
        // these leading texts and their values unchanged and only append.
        EngPosScore::FeatureTexts fixed;
        EngPosScore::BuildFeatureTexts(c.window, fixed);
        EngPosScore::BuildFeatureTexts(c.window, texts, c.extra);
        // Has to stop the test: with fewer texts than fixed, the iterator range below would run
        // past the end of the vector.
        ASSERT_GE(texts.size(), fixed.size()) << c.window[2];
        EXPECT_EQ(fixed, EngPosScore::FeatureTexts(texts.begin(), texts.begin() + fixed.size())) << c.window[2];
        EXPECT_EQ(c.tail, TextsOf(texts, fixed.size())) << c.window[2];
    }
}

TEST(EngPosScoreTexts, PreviousTagText) {
    EXPECT_EQ("0/", EngPosScore::PrevTagFeature(""));
    EXPECT_EQ("0/NN", EngPosScore::PrevTagFeature("NN"));
}

// Holds a temporary data directory and the model and scorer that Load makes from it. Members are
// destroyed in reverse order, so the scorer goes before the model it was built from.
class EngPosScoreTest : public ::testing::Test {
protected:
    // Tag ids are positions in the tag list given to ModelText, so these match {"A", "B"}.
    enum { A, B };

    // Writes both files and builds the model from them. LoadFault returns the failure as text, and
    // an empty text means success. On a failure model keeps its former value, null at first, and
    // no scorer is made, so a test must assert loaded before it uses scorer.
    void Load(const std::string& modelText, const std::string& dictText) {
        dir.WriteData("model", modelText);
        dir.WriteData("dict", dictText);
        std::ostringstream progress;
        const std::string fault = tarnel::detail::LoadFault(
            [&] { model.reset(new EngPosModel(dir.Data() + "model", dir.Data() + "dict", progress)); });
        loaded = fault.empty();
        messages = progress.str() + fault;
        if (loaded) scorer.reset(new EngPosScore(*model));
    }

    EngTest::DataDir dir;
    std::unique_ptr<const EngPosModel> model;
    std::unique_ptr<EngPosScore> scorer;
    bool loaded = false;
    std::string messages;
};

// "0/" (no previous tag) and "0/A" make A three times as likely as B;
// "0/B_0" would favour B.
TEST_F(EngPosScoreTest, ScoresWithThePreviousTagFeature) {
    // A weight of ln 3 multiplies a tag's share by e^ln 3 = 3 against 1 for the other tag, so A
    // gets 3 / (3 + 1) = 0.75 and B 0.25.
    const double ln3 = std::log(3.0);
    Load(EngTest::ModelText({"A", "B"}, {{"0/", {{A, ln3}}}, {"0/A", {{A, ln3}}}, {"0/B_0", {{B, 9.0}}}, {"2/w", {}}}),
         "0\n");
    ASSERT_TRUE(loaded) << messages;
    EXPECT_EQ("English Postagger Initializing ... done\n", messages);
    std::vector<std::pair<int, double>> features;
    std::deque<std::string> window = {"B_0", "w", "E_0"};
    scorer->GenerateFeatures(window, features);
    // Of the window's texts the model knows only 2/w. It has no parameters, so it is found but
    // moves no score, and the previous tag alone decides.
    ASSERT_EQ(1u, features.size());
    // A context ends with the tag being scored, preceded by the previous tag, or -1 for none.
    // After B the model has no 0/B feature (0/B_0 is another name), so both tags get 0.5.
    const struct {
        std::deque<int> context;
        int tag;
        double probability;
    } cases[] = {
        {{-1, A}, A, 0.75},
        {{-1, B}, B, 0.25},
        {{A, B}, B, 0.25},
        {{B, A}, A, 0.5},
    };
    for (const auto& c : cases) {
        // Scores are base-10 logarithms of the probabilities.
        EXPECT_NEAR(std::log10(c.probability), TagSearchTest::CandidateScore(*scorer, features, c.context), 1e-9);
    }
    int tag = A;
    EXPECT_EQ("A", scorer->GetPos(tag));
    // Ids run from 0 to GetPosSize() - 1, so 2 is the first id out of range and gives an empty
    // name.
    tag = 2;
    EXPECT_EQ("", scorer->GetPos(tag));
    EXPECT_EQ(2, scorer->GetPosSize());
}

// The extra templates that a model knows are looked up for it.
TEST_F(EngPosScoreTest, BuildsTheExtraTemplatesTheModelKnows) {
    const struct {
        std::vector<std::string> names;
        size_t features;
    } cases[] = {
        {{"2/w"}, 1},
        {{"2/w", "20/w"}, 2},
        {{"2/w", "20/w", "21/x"}, 3},
    };
    // Each row rewrites the files and loads its own model and scorer. The word "w" yields 2/w, its
    // lower-cased form 20/w and its shape 21/x, so each name the model adds must raise the count
    // by one.
    for (const auto& c : cases) {
        std::vector<EngTest::Feature> features;
        for (const std::string& name : c.names) features.push_back({name, {{A, 1.0}}});
        dir.WriteData("model", EngTest::ModelText({"A", "B"}, features));
        dir.WriteData("dict", "0\n");
        std::ostringstream progress;
        const EngPosModel freshModel(dir.Data() + "model", dir.Data() + "dict", progress);
        EngPosScore fresh(freshModel);
        std::deque<std::string> window = {"B_0", "B_0", "w", "E_0", "E_0"};
        std::vector<std::pair<int, double>> found;
        fresh.GenerateFeatures(window, found);
        EXPECT_EQ(c.features, found.size()) << c.names.back();
    }
}

// The features are the known ones among the texts, in their order, with a
// cold cache and a warm one, for windows of three words and of five.
TEST_F(EngPosScoreTest, FeaturesAreTheKnownTexts) {
    const std::vector<std::deque<std::string>> windows = {
        {"B_0", "B_0", "The", "Mid-1990s", "saw"}, {"B_0", "The", "Mid-1990s", "saw", "U.S."},
        {"The", "Mid-1990s", "saw", "U.S.", "E_0"}, {"Mid-1990s", "saw", "U.S.", "E_0", "E_0"},
        {"saw", "a", "-well-"},                      {"B_0", "saw", "E_0"},
    };
    // Every distinct text of all windows with all extras on, in order of first appearance. This
    // order also sets the feature ids further down.
    std::vector<std::string> names;
    EngPosScore::FeatureTexts texts;
    for (const auto& window : windows) {
        EngPosScore::BuildFeatureTexts(window, texts, EngPosScore::kExtraTemplates);
        for (const auto& text : texts) {
            if (std::find(names.begin(), names.end(), text.first) == names.end()) names.push_back(text.first);
        }
    }
    std::vector<EngTest::Feature> features;
    // Collects the extra templates the model will know. stoi stops at the slash, so 18/a gives 18
    // and sets bit 18; numbers below 18 are the fixed templates and need no bit.
    EngPosScore::TemplateSet extra = 0;
    const std::vector<bool> known = tarnel::detail::KnownEveryOther(names);
    for (size_t i = 0; i < names.size(); ++i) {
        const int number = std::stoi(names[i]);
        if (!known[i]) continue;
        features.push_back({names[i], {{A, 0.5}}});
        if (number >= 18) extra |= EngPosScore::TemplateSet(1) << number;
    }
    Load(EngTest::ModelText({"A", "B"}, features), "0\n");
    ASSERT_TRUE(loaded) << messages;
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& window : windows) {
            EngPosScore::BuildFeatureTexts(window, texts, extra);
            std::vector<std::pair<int, double>> expected;
            for (const auto& text : texts) {
                // The search can't miss: names was filled from the same windows with a superset of
                // these templates.
                const auto at = std::find(names.begin(), names.end(), text.first) - names.begin();
                if (known[static_cast<size_t>(at)]) {
                    // The model lists only the known names, so a name's id is the number of known
                    // names before it. With known = true, false, true the third name has id 1.
                    const auto id = std::count(known.begin(), known.begin() + at, true);
                    expected.emplace_back(static_cast<int>(id), text.second);
                }
            }
            std::vector<std::pair<int, double>> found;
            scorer->GenerateFeatures(window, found);
            EXPECT_EQ(expected, found) << window[window.size() / 2] << " pass " << pass;
        }
    }
}

TEST_F(EngPosScoreTest, DictionaryRowsGiveCandidates) {
    Load(EngTest::TaggerModelText(), EngTest::EngDictText());
    ASSERT_TRUE(loaded) << messages;
    EXPECT_NE(std::string::npos, messages.find("There is no tag named: XX"));
    // Ids follow kTags, so PRP is 3 and VB is 2. She has a second row with NN, yet only PRP from
    // the first is expected. A row without a usable tag still counts as listed, with no
    // candidates. The lookup minds case, so "she" is unlisted.
    const struct {
        std::string word;
        bool listed;
        std::vector<int> tags;
    } cases[] = {
        {"She", true, {3}}, {"run", true, {2}}, {"odd", true, {}}, {"bad", true, {}}, {"she", false, {}},
    };
    // Starts with a stray id and is shared by the rows, so a call that appended instead of
    // replacing would show.
    std::vector<int> tags = {9};
    for (const auto& c : cases) {
        std::string word = c.word;
        EXPECT_EQ(c.listed, scorer->GetPossiblePos(word, tags)) << word;
        EXPECT_EQ(c.tags, tags) << word;
    }
}

TEST_F(EngPosScoreTest, RejectsBrokenFiles) {
    // The first three rows break the dictionary beside a good model: no count, a word for a count,
    // and three entries announced with one present. The last has a readable dictionary but a model
    // without tags.
    const struct {
        std::string model;
        std::string dict;
        std::string message;
    } cases[] = {
        {EngTest::TaggerModelText(), "", dir.Data() + "dict: a count line holds no number"},
        {EngTest::TaggerModelText(), "many\nShe 1 PRP\n", dir.Data() + "dict: a count line holds no number"},
        {EngTest::TaggerModelText(), "3\nShe 1 PRP\n", dir.Data() + "dict: the file ends before its announced entries"},
        {EngTest::ModelText({}, {}), "0\n", "The model " + dir.Data() + "model has no tags."},
    };
    for (const auto& c : cases) {
        dir.WriteData("model", c.model);
        dir.WriteData("dict", c.dict);
        std::ostringstream progress;
        const std::string fault = tarnel::detail::LoadFault(
            [&] { EngPosModel fresh(dir.Data() + "model", dir.Data() + "dict", progress); });
        EXPECT_NE(std::string::npos, fault.find(c.message)) << fault;
        // The progress line must stop before "done", which appears only after a complete load.
        EXPECT_EQ("English Postagger Initializing ... ", progress.str());
    }
    const std::string missing = dir.Data() + "none";
    dir.WriteData("model", EngTest::TaggerModelText());
    std::ostringstream progress;
    EXPECT_EQ("\nOpen " + missing + " error.\n",
              tarnel::detail::LoadFault([&] { EngPosModel fresh(dir.Data() + "model", missing, progress); }));
    EXPECT_EQ("English Postagger Initializing ... ", progress.str());
}

// The lexicon templates: a word's WordNet classes, its corpus tags and the
// classes with its case, looked up lower-cased, "-" for a word the lexicon lacks.
TEST_F(EngPosScoreTest, LexiconTemplatesTakeTheLowerCasedWordsEntry) {
    // A count line, then one line per word with its classes and its tags.
    dir.WriteData("lexicon", "2\nbook n+v NN\nran ved VBD\n");
    const tarnel::detail::EngLexicon lexicon(dir.Data() + "lexicon");
    const struct {
        std::string word;
        // The case mark in template 29 is C for Book, U for RAN and l for zzz. A word the lexicon
        // lacks still yields its texts, with "-" in place of the classes and tags.
        std::vector<std::string> tail;
    } cases[] = {
        {"Book", {"27/n+v", "28/NN", "29/n+v/C", "30/0"}},
        {"RAN", {"27/ved", "28/VBD", "29/ved/U", "30/0"}},
        {"zzz", {"27/-", "28/-", "29/-/l", "30/0"}},
    };
    for (const auto& c : cases) {
        const std::deque<std::string> window = {"x", "w", c.word, "y", "z"};
        EngPosScore::FeatureTexts fixed;
        EngPosScore::BuildFeatureTexts(window, fixed);
        EngPosScore::FeatureTexts texts;
        EngPosScore::BuildFeatureTexts(window, texts, EngPosScore::kLexiconTemplates, &lexicon);
        EXPECT_EQ(c.tail, TextsOf(texts, fixed.size())) << c.word;
    }
}

// A model with a lexicon template scores the word's lexicon feature; it
// fails to load without the lexicon, and a lexicon line that is not three
// fields fails too.
TEST_F(EngPosScoreTest, ModelWithLexiconTemplatesNeedsTheLexicon) {
    // The model knows one ordinary feature and one lexicon feature. The lexicon gives "w" the
    // class n, so 27/n is built and both features are found; without the lexicon lookup there
    // would be one.
    dir.WriteData("model", EngTest::ModelText({"A", "B"}, {{"2/w", {{A, 1.0}}}, {"27/n", {{B, 1.0}}}}));
    dir.WriteData("dict", "0\n");
    dir.WriteData("lexicon", "1\nw n -\n");
    std::ostringstream progress;
    const EngPosModel withLexicon(dir.Data() + "model", dir.Data() + "dict", progress, dir.Data() + "lexicon");
    EngPosScore scorer(withLexicon);
    std::deque<std::string> window = {"B_0", "B_0", "w", "E_0", "E_0"};
    std::vector<std::pair<int, double>> found;
    scorer.GenerateFeatures(window, found);
    EXPECT_EQ(2u, found.size());
    // The same two files without the lexicon path must fail, and the fault must name the file that
    // is needed.
    EXPECT_NE(std::string::npos,
              tarnel::detail::LoadFault([&] { EngPosModel fresh(dir.Data() + "model", dir.Data() + "dict", progress); })
                  .find("needs the lexicon file EngLexicon"));
    // The tags field is left out, so the line has two fields instead of three.
    dir.WriteData("lexicon", "1\nw n\n");
    EXPECT_NE(std::string::npos, tarnel::detail::LoadFault([&] {
                                     EngPosModel fresh(dir.Data() + "model", dir.Data() + "dict", progress,
                                                       dir.Data() + "lexicon");
                                 }).find("a line holds other than a word, its classes and its tags"));
}

}  // namespace
