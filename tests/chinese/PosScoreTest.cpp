/*
 * Tests the tag scorer from the texts of its features up to the tags it offers for a word.
 * PosFixture owns a temporary directory, the character classes and, after a successful Load, the
 * model and the scorer built over it. A test that wants a working scorer must write pos.model into
 * that directory before it calls Load, which writes only the dictionary. The text builders are
 * static and need just the fixture's charType, so their tests skip Load. FeaturesAreTheKnownTexts
 * joins both halves: it takes what BuildFeatureTexts gives as the expected answer for
 * GenerateFeatures on a loaded scorer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "ChineseFixtures.h"
#include "chinese/PosScore.h"
#include "chinese/UserWordTrie.h"
#include "model/TagSearchOracle.h"
#include "support/KnownTexts.h"
#include "support/LoadFault.h"
#include "util/TextSplit.h"

using namespace ChineseTest;
using tarnel::detail::PosScore;
using tarnel::detail::UserWordTrie;

namespace {

// Character classes from the default lists, and a POS model with its
// scorer over them once loaded.
struct PosFixture {
    PosFixture() {
        WriteCharLists(dir.Path() + "/");
        charType.LoadTextLists(dir.Path() + "/", std::cerr);
    }
    // Loads the model and a dictionary of the given text; err gets the
    // progress texts and warnings, then the fault's message.
    bool Load(const std::string& dictText, std::string* err = nullptr,
              std::shared_ptr<const tarnel::detail::Lexicon> lexicon = nullptr) {
        std::string model = dir.File("pos.model");
        std::string dict = dir.File("Dict");
        WriteFile(dict, dictText);
        std::ostringstream progress;
        // The model is built inside the lambda so that a failing constructor comes back as text.
        // An empty text counts as success, and only then is the scorer built.
        const std::string fault = tarnel::detail::LoadFault(
            [&] { loaded.reset(new tarnel::detail::PosModel(model, dict, charType, progress, lexicon)); });
        // Progress comes first and the fault last, so a test can compare the whole course of a
        // load as one string.
        if (err != nullptr) *err = progress.str() + fault;
        if (fault.empty()) score.reset(new PosScore(*loaded));
        return fault.empty();
    }

    // Members are destroyed in reverse order: the scorer goes before the model it was built from,
    // and the model before charType and the directory. Keep this order when adding members.
    TempDir dir;
    tarnel::detail::CharType charType;
    std::unique_ptr<const tarnel::detail::PosModel> loaded;
    std::unique_ptr<PosScore> score;
};

TEST(PosScore, FeatureTextsOfTheWindow) {
    PosFixture f;
    struct Case {
        std::deque<std::string> window;
        std::vector<std::string> texts;
    };
    // Texts 1 to 3 are the words, 4 and 5 pair the middle word with each neighbour, and 6 repeats
    // the pair of 4. Texts 7 and 8 hold the first and last character of the middle word, marked S
    // for a word of one character and M for a longer one. In 9 and 10 the comma gives 1, and 11
    // and 12 are the classes of the same two characters: "ab" gives 3 and 3, while the word from 7
    // to the stray byte \xB0 gives 0 and 5.
    const Case cases[] = {
        {{"B_0", "ab", "c"},
         {"1/B_0", "2/ab", "3/c", "4/B_0/ab", "5/ab/c", "6/B_0/ab", "7/M/a", "8/M/b", "9/M/0", "10/M/0", "11/M/3",
          "12/M/3"}},
        {{kZhong, kComma, "E_0"},
         {"1/" + kZhong, "2/" + kComma, "3/E_0", "4/" + kZhong + "/" + kComma, "5/" + kComma + "/E_0",
          "6/" + kZhong + "/" + kComma, "7/S/" + kComma, "8/S/" + kComma, "9/S/1", "10/S/1", "11/S/5", "12/S/5"}},
        {{"x", "7" + kYi + "\xB0", "y"},
         {"1/x", "2/7" + kYi + "\xB0", "3/y", "4/x/7" + kYi + "\xB0", "5/7" + kYi + "\xB0/y", "6/x/7" + kYi + "\xB0",
          "7/M/7", "8/M/\xB0", "9/M/0", "10/M/0", "11/M/0", "12/M/5"}},
    };
    // Values hang on the template and not on the window: 2 for the word itself, 3 for its pairs in
    // 4 and 5, and 1 for the rest, including 6, which has the same pair as 4.
    const double values[] = {1.0, 2.0, 1.0, 3.0, 3.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
    PosScore::FeatureTexts texts;
    for (const Case& c : cases) {
        PosScore::BuildFeatureTexts(&f.charType, c.window, texts);
        ASSERT_EQ(texts.size(), 12u);
        for (size_t i = 0; i < 12; ++i) {
            EXPECT_EQ(texts[i].first, c.texts[i]);
            EXPECT_EQ(texts[i].second, values[i]);
        }
    }
}

// The extra templates follow the twelve fixed ones, each only when asked for.
TEST(PosScore, ExtraFeatureTexts) {
    PosFixture f;
    // With the shape templates taken out, this leaves 13 to 19, as the first case shows.
    const PosScore::TemplateSet all = PosScore::kExtraTemplates & ~PosScore::kShapeTemplates;
    struct Case {
        std::deque<std::string> window;
        PosScore::TemplateSet extra;
        std::vector<std::string> tail;
    };
    // Bit n of the set asks for template n, and texts come out in number order, so 14 precedes 17
    // however the set is written. Template 17 is the length in characters but stops at 6: the
    // eight letters of "abcdefgh" give "17/6". Template 25 has a digit for each of the first four
    // characters and then the length, so three characters give "0253" and five give "13225". For
    // the two letters of "ab", 23 and 24 are left out although their bits are set.
    const Case cases[] = {
        {{"p", "B_0", "ab", "c", "q"}, all, {"13/p", "14/q", "15/B_0/a", "16/b/c", "17/2", "18/3,3", "19/B_0/c"}},
        {{"B_0", "B_0", kComma, "E_0", "E_0"},
         all,
         {"13/B_0", "14/E_0", "15/B_0/" + kComma, "16/" + kComma + "/E_0", "17/1", "18/5,5", "19/B_0/E_0"}},
        {{"p", "o", "abcdefgh", "c", "q"}, 1u << 17 | 1u << 14, {"14/q", "17/6"}},
        {{"p", "o", "ab", "c", "q"}, 0, {}},
        // The characters' templates: name codes and foreign-name share by length.
        {{"p", "o", kZhang + kMing + kSi, "c", "q"},
         0xFu << 23,
         {"23/" + kZhang + kMing, "24/" + kMing + kSi, "25/0253", "26/S3"}},
        {{"p", "o", "ab", "c", "q"}, 0xFu << 23, {"25/552", "26/N2"}},
        {{"p", "o", kSi + kSi, "c", "q"}, 1u << 26, {"26/A2"}},
        {{"p", "o", kOu + kWang + kMing + kMing + kRen, "c", "q"}, 1u << 25, {"25/13225"}},
    };
    PosScore::FeatureTexts fixed;
    PosScore::FeatureTexts texts;
    for (const Case& c : cases) {
        PosScore::BuildFeatureTexts(&f.charType, c.window, fixed);
        PosScore::BuildFeatureTexts(&f.charType, c.window, texts, c.extra);
        ASSERT_EQ(texts.size(), 12u + c.tail.size());
        // Asking for more must change neither the names nor the values of the first twelve.
        EXPECT_EQ(PosScore::FeatureTexts(texts.begin(), texts.begin() + 12), fixed);
        for (size_t i = 0; i < c.tail.size(); ++i) {
            EXPECT_EQ(texts[12 + i].first, c.tail[i]);
            EXPECT_EQ(texts[12 + i].second, 1.0);
        }
    }
}

// The lexicon templates: the tags of the word and its neighbours, and of the
// longest lexicon words that end and begin it ("?": a word without tag).
TEST(PosScore, LexiconFeatureTexts) {
    PosFixture f;
    tarnel::detail::Lexicon lexicon;
    lexicon.Build({{kZhong + kGuo, "ns", 10}, {kGuo + kRen, "n", 5}, {kRen + kMin, "", 1}, {kGuo + kRen + kMin, "j", 1}});
    const PosScore::TemplateSet lexiconOnly = PosScore::kLexiconTemplates & ~PosScore::kExtraTemplates;
    struct Case {
        std::deque<std::string> window;
        std::vector<std::string> tail;
    };
    // Template 20 is the word's tag, 21 adds its last character, and 22 has the tags of both
    // neighbours with "-" for an unlisted one. Templates 27 and 28 give the tag and length of the
    // listed word that ends or begins the middle one. In the third case two listed words end it,
    // and the one of three characters beats the one of two, hence "27/j/3". Where nothing matches,
    // the text is left out instead of being empty.
    const Case cases[] = {
        {{"p", kZhong + kGuo, kGuo + kRen, "x", "q"}, {"20/n", "21/n/" + kRen, "22/ns/-"}},
        {{"p", "x", kZhong + kGuo + kRen, "y", "q"}, {"22/-/-", "27/n/2", "28/ns/2"}},
        {{"p", "x", kZhong + kGuo + kRen + kMin, "y", "q"}, {"22/-/-", "27/j/3", "28/ns/2"}},
        {{"p", "x", kAi + kRen + kMin, "y", "q"}, {"22/-/-", "27/?/2"}},
        {{"p", "x", kZhong + kGuo, "y", "q"}, {"20/ns", "21/ns/" + kGuo, "22/-/-"}},
    };
    PosScore::FeatureTexts texts;
    for (const Case& c : cases) {
        PosScore::BuildFeatureTexts(&f.charType, c.window, texts, lexiconOnly, &lexicon);
        ASSERT_EQ(texts.size(), 12u + c.tail.size());
        for (size_t i = 0; i < c.tail.size(); ++i) EXPECT_EQ(texts[12 + i].first, c.tail[i]);
    }
}

// At the start of a sentence the tag passed in is ignored and B_0 stands in its place. An empty
// tag still gives a text, the bare "0/".
TEST(PosScore, PrevTagFeatureText) {
    EXPECT_EQ(PosScore::PrevTagFeature(true, "n"), "0/B_0");
    EXPECT_EQ(PosScore::PrevTagFeature(false, "n"), "0/n");
    EXPECT_EQ(PosScore::PrevTagFeature(false, ""), "0/");
}

TEST(PosScore, SplitsWordsAndLines) {
    std::vector<std::string> pieces;
    // A lone lead byte at the end counts as a character of its own, so the result is 3 and no byte
    // is lost.
    EXPECT_EQ(PosScore::SplitWord("a" + kZhong + "\xB0", pieces), 3);
    EXPECT_EQ(pieces, (std::vector<std::string>{"a", kZhong, "\xB0"}));
    EXPECT_EQ(PosScore::SplitWord("", pieces), 0);
    // The old entry must be gone afterwards: the split replaces the vector's content and does not
    // append to it.
    std::vector<std::string> fields = {"stale"};
    // The explicit length carries the zero byte and the d behind it into the string. Splitting
    // ends at the zero byte, so d gives no field.
    tarnel::detail::SplitWhiteSpace(std::string(" a\tb\v\fc \0d", 11), fields);
    EXPECT_EQ(fields, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(PosScore, ScoresWithTheKnownFeaturesAndThePreviousTag) {
    PosFixture f;
    WritePosModel(f.dir.File("pos.model"));
    ASSERT_TRUE(f.Load("0\n0\n"));
    std::deque<std::string> window = {"B_0", kZhong + kGuo, "E_0"};
    PosScore::FeatureList features;
    f.score->GenerateFeatures(window, features);
    ASSERT_EQ(features.size(), 1u);
    // Among the fixed templates only the second has the value 2, so the one feature the model
    // knows here is the word itself.
    EXPECT_EQ(features[0].second, 2.0);

    // The pair is the previous tag and then the tag being scored, with -1 for the start of the
    // sentence. All three score tag 0, n, so only the previous-tag feature differs between them.
    const double start = TagSearchTest::CandidateScore(*f.score, features, {-1, 0});
    const double noun = TagSearchTest::CandidateScore(*f.score, features, {0, 0});
    const double verb = TagSearchTest::CandidateScore(*f.score, features, {1, 0});
    // "0/B_0" favours n, "0/n" favours v, "0/v" is unknown.
    EXPECT_GT(start, verb);
    EXPECT_LT(noun, verb);
    // Scores are logarithms of probabilities, so they lie below zero.
    EXPECT_LT(start, 0.0);

    // The valid ids are 0 to 2, so 3 is the first one past the end. An id outside the range gives
    // an empty name on either side.
    int outside = 3;
    int minusOne = -1;
    int verbId = 1;
    EXPECT_EQ(f.score->GetPos(outside), "");
    EXPECT_EQ(f.score->GetPos(minusOne), "");
    EXPECT_EQ(f.score->GetPos(verbId), "v");
    EXPECT_EQ(f.score->GetPosSize(), 3);
}

// The features are the known ones among the texts, in their order, with a
// cold cache and a warm one, for windows of three words and of five; with
// the lexicon templates too.
TEST(PosScore, FeaturesAreTheKnownTexts) {
    // The first three windows slide over one sentence of three words, padded with B_0 and E_0. The
    // word being tagged is the third of five or the second of three.
    const std::vector<std::deque<std::string>> windows = {
        {"B_0", "B_0", kZhong + kGuo, kRen, kAi + kComma},  {"B_0", kZhong + kGuo, kRen, kAi + kComma, "E_0"},
        {kZhong + kGuo, kRen, kAi + kComma, "E_0", "E_0"}, {kRen, kYi + kWan + kNian, kRen},
        {"B_0", kComma, "E_0"}, {kRen, kZhang + kMing + kSi, kZhong + kGuo + kRen, kRen, "E_0"},
    };
    auto lexicon = std::make_shared<tarnel::detail::Lexicon>();
    lexicon->Build({{kZhong + kGuo, "ns", 10}, {kYi + kWan + kNian, "", 1}, {kAi + kComma, "v", 1}, {kGuo + kRen, "n", 1}});
    for (const bool withLexicon : {false, true}) {
        SCOPED_TRACE(withLexicon ? "lexicon" : "no lexicon");
        const PosScore::TemplateSet templates =
            PosScore::kExtraTemplates | (withLexicon ? PosScore::kLexiconTemplates : 0);
        const tarnel::detail::Lexicon* words = withLexicon ? lexicon.get() : nullptr;
        std::vector<std::string> names;
        PosScore::FeatureTexts texts;
        PosFixture f;
        for (const auto& window : windows) {
            PosScore::BuildFeatureTexts(&f.charType, window, texts, templates, words);
            for (const auto& text : texts) {
                // Each text is kept once, in order of first appearance. Its index here is later
                // used to look up whether the model knows it.
                if (std::find(names.begin(), names.end(), text.first) == names.end()) names.push_back(text.first);
            }
        }
        std::vector<MeFeature> features;
        PosScore::TemplateSet extra = 0;
        const std::vector<bool> known = tarnel::detail::KnownEveryOther(names);
        for (size_t i = 0; i < names.size(); ++i) {
            // Reading a number stops at the slash, so "13/B_0" gives 13, the number of its
            // template.
            const int number = std::stoi(names[i]);
            if (!known[i]) continue;
            features.push_back({names[i], {{"n", 0.5}}});
            // Only templates with at least one known text enter the set, so the expected list is
            // built from the templates the model really uses. Those below 13 are built without
            // being asked for.
            if (number >= 13) extra |= PosScore::TemplateSet(1) << number;
        }
        // Guards the test itself: in the lexicon run each lexicon template must have a known text,
        // or a part of them would go unchecked.
        EXPECT_EQ(withLexicon, (extra & PosScore::kLexiconTemplates) == PosScore::kLexiconTemplates);
        WriteMeModel(f.dir.File("pos.model"), {"n", "v"}, features);
        ASSERT_TRUE(f.Load("0\n0\n", nullptr, withLexicon ? lexicon : nullptr));
        for (int pass = 0; pass < 2; ++pass) {
            for (const auto& window : windows) {
                PosScore::BuildFeatureTexts(&f.charType, window, texts, extra, words);
                PosScore::FeatureList expected;
                for (const auto& text : texts) {
                    const auto at = std::find(names.begin(), names.end(), text.first) - names.begin();
                    if (known[static_cast<size_t>(at)]) {
                        // The model numbers its features in the order they were written, so an id
                        // is the count of known names before this one. If names 0 and 2 are known
                        // and 1 is not, name 2 has id 1.
                        const auto id = std::count(known.begin(), known.begin() + at, true);
                        expected.emplace_back(static_cast<int>(id), text.second);
                    }
                }
                PosScore::FeatureList found;
                f.score->GenerateFeatures(window, found);
                EXPECT_EQ(expected, found) << "window " << window.size() << " pass " << pass;
            }
        }
    }
}

// Tag tN gets the id N, so expected ids can be read straight off the dictionary lines. No features
// are needed, since these tests look only at candidates and load messages.
void WriteTenTagModel(const std::string& path) {
    WriteMeModel(path, {"t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "t9"}, {});
}

TEST(PosScore, CandidatesFromTheDictionary) {
    PosFixture f;
    WriteTenTagModel(f.dir.File("pos.model"));
    std::string err;
    // Two sections follow each other, first characters and then words, each opened by a line that
    // starts with its count. The blank line is one of the seven. A tag the model lacks is reported
    // and dropped, and the load goes on.
    ASSERT_TRUE(f.Load("2 characters\n"
                       "A 1 t5 t2\n"
                       "B 7 t2 t9\n"
                       "7 words\n"
                       "AB 4 t7 t7\n"
                       "AB 4 t1\n"
                       "CD 3\n"
                       "\n"
                       "EF 1 bogus\n"
                       "GH 1 bogus t4\n"
                       "CA 1 t8\n",
                       &err));
    EXPECT_EQ(err, "Postagger Initializing ... " + std::string(36, '#') + "\nThere is no tag named: bogus\n" +
                       std::string(36, '#') + "\n" + std::string(36, '#') + "\nThere is no tag named: bogus\n" +
                       std::string(36, '#') + "\ndone\n");
    struct Case {
        std::string word;
        bool listed;
        std::vector<int> tags;
    };
    // The first line for AB wins, with its repeated tag kept, and the later t1 is not merged in.
    // BA is not listed, so it gets the tags of its characters, sorted and without repeats: 2 and 9
    // from B, 5 and 2 from A give 2, 5, 9. CD and EF are left without a usable tag and count as
    // not listed, while CA keeps to its own t8 and ignores those of A.
    const Case cases[] = {
        {"AB", true, {7, 7}}, {"BA", true, {2, 5, 9}}, {"Z", false, {}},  {"CD", false, {}},
        {"EF", false, {}},    {"GH", true, {4}},       {"CA", true, {8}}, {"DA", true, {2, 5}},
    };
    // The leftover 99 shows that the list is cleared on each call, also when the answer is false.
    std::vector<int> tags = {99};
    for (const Case& c : cases) {
        std::string word = c.word;
        EXPECT_EQ(f.score->GetPossiblePos(word, tags), c.listed) << c.word;
        EXPECT_EQ(tags, c.tags) << c.word;
    }
    // A user's tag wins from when the words are set to when they are taken away.
    UserWordTrie user;
    user.Add("AB", "t3", 1);
    f.score->SetUserDictionary(&user);
    EXPECT_TRUE(f.score->GetPossiblePos("AB", tags));
    EXPECT_EQ(tags, std::vector<int>{3});
    f.score->SetUserDictionary(nullptr);
    EXPECT_TRUE(f.score->GetPossiblePos("AB", tags));
    EXPECT_EQ(tags, (std::vector<int>{7, 7}));
}

TEST(PosScore, DictionaryFailures) {
    struct Case {
        std::string dict;
        std::string message;
    };
    // The second case ends where the count line of the word section should be, which is reported
    // like a line without a number. In the third the character section is complete, and the word
    // section announces three lines but has one.
    const Case cases[] = {
        {"x\n0\n", ": a count line holds no number.\n"},
        {"0\n", ": a count line holds no number.\n"},
        {"1\nA 1 t1\n3\nB 1 t2\n", ": a section holds 1 of its 3 lines.\n"},
    };
    for (const Case& c : cases) {
        PosFixture f;
        WriteTenTagModel(f.dir.File("pos.model"));
        std::string err;
        EXPECT_FALSE(f.Load(c.dict, &err)) << c.dict;
        EXPECT_EQ(err, "Postagger Initializing ... \nMalformed dictionary " + f.dir.File("Dict") + c.message);
    }
}

TEST(PosScore, LoadNeedsModelAndDictionary) {
    PosFixture f;
    std::string err;
    EXPECT_FALSE(f.Load("0\n0\n", &err));
    // Searching backwards from position 0 can match only there, which makes this a test for a
    // prefix.
    EXPECT_EQ(err.rfind("Postagger Initializing ... ", 0), 0u);
    EXPECT_EQ(err.find("done"), std::string::npos);

    WriteMeModel(f.dir.File("pos.model"), {}, {});
    EXPECT_FALSE(f.Load("0\n0\n", &err));
    EXPECT_EQ(err, "Postagger Initializing ... \nThe POS model " + f.dir.File("pos.model") + " has no tags.\n");

    WriteTenTagModel(f.dir.File("pos.model"));
    std::string model = f.dir.File("pos.model");
    // Load writes its dictionary first and so can't show a missing one. The model is therefore
    // built directly here, with a path that no step creates.
    std::string dict = f.dir.File("missing");
    std::ostringstream progress;
    EXPECT_EQ(tarnel::detail::LoadFault(
                  [&] { tarnel::detail::PosModel loaded(model, dict, f.charType, progress); }),
              "\nOpen " + dict + " error.\n");
    EXPECT_EQ(progress.str(), "Postagger Initializing ... ");
}

}  // namespace
