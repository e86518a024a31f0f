/*
 * Trains small models by calling the training commands on a few fixed sentences, then checks them
 * against the engine's own classes. One group of tests loads the written model and expects the
 * training sentences back. Another rebuilds the feature texts with the scorers' static builders
 * and compares them with the names in the model file. A further test compares the scores of the
 * segmentation search with a plain evaluation of the named features. Everything starts from Train,
 * which leaves its corpus in the temporary directory, where the tagging tests build their
 * dictionary from it. Chinese tests must write the character lists before they train.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DictCommands.h"
#include "MeCommands.h"
#include "TrainTestFiles.h"
#include "WordWindow.h"
#include "chinese/CharType.h"
#include "chinese/ChineseText.h"
#include "chinese/LexiconMarks.h"
#include "chinese/PosScore.h"
#include "chinese/PosTagger.h"
#include "chinese/SegScore.h"
#include "chinese/Segmentor.h"
#include "english/EngPosScore.h"
#include "english/EngPosTagger.h"
#include "model/Lexicon.h"
#include "model/MeEval.h"
#include "support/EngineLines.h"

namespace tarnel::detail {
namespace {

using namespace TrainTest;

// Trains on sentences written to a corpus file and returns the model path.
std::string Train(int (*command)(const std::vector<std::string>&), const TempDir& dir,
                  const std::vector<std::string>& sentences, const std::vector<std::string>& options) {
    std::string corpus;
    for (const std::string& sentence : sentences) {
        corpus += sentence + "\n";
    }
    // The corpus stays in dir under this name, so that RunDict or RunEngDict can read the same
    // sentences later. A second Train call in the same directory would overwrite both the corpus
    // and the model.
    WriteFile(dir.File("corpus"), corpus);
    std::vector<std::string> args = options;
    const std::string model = dir.File("model.txt");
    // The feature tests compare the model with every text the sentences yield, so a cutoff that
    // dropped texts seen just once would make them fail. The corpus path goes last, after the
    // options, as the one plain argument.
    args.insert(args.end(), {"--out", model, "--l2", "100", "--cutoff", "1", dir.File("corpus")});
    std::string messages;
    // ASSERT_EQ cannot be used in a function that returns a value. After a failed run the path is
    // still returned, and the caller goes on with it.
    EXPECT_EQ(RunQuietly(command, args, messages), 0) << messages;
    return model;
}

std::string Untagged(const std::string& tagged) {
    std::string words;
    for (const std::string& token : Words(tagged)) {
        // The last slash is the one that separates the tag, so "./." gives "." and a word may
        // itself contain slashes. Each word, the last one too, is followed by a space.
        words += token.substr(0, token.rfind('/')) + " ";
    }
    return words;
}

// The same feature text turns up at many positions, so the tests compare which names exist and not
// their order or number.
std::set<std::string> AsSet(const std::vector<std::string>& names) { return std::set<std::string>(names.begin(), names.end()); }

// Every feature text a tagger builds over the windows of the tagged
// sentences, with the previous-tag text formed from the gold tags.
template <class BuildTexts, class PrevTagText>
std::set<std::string> TaggerFeatureTexts(const std::vector<std::string>& sentences, BuildTexts buildTexts,
                                         PrevTagText prevTagText) {
    std::set<std::string> expected;
    std::deque<std::string> window;
    std::vector<std::pair<std::string, double>> texts;
    for (const std::string& sentence : sentences) {
        // Both lists split the same sentence, so words[i] and tokens[i] are the same word without
        // and with its tag.
        const std::vector<std::string> words = Words(Untagged(sentence));
        const std::vector<std::string> tokens = Words(sentence);
        for (size_t i = 0; i < words.size(); ++i) {
            FillWordWindow(words, i, window);
            buildTexts(window, texts);
            for (const auto& text : texts) {
                expected.insert(text.first);
            }
            // For "dog/NN" before the current word this is "NN". The first word has no previous
            // tag, so the text is empty and the start is reported by a separate flag, which the
            // Chinese tagger's callback uses and the English one ignores.
            const std::string prevTag = i == 0 ? "" : tokens[i - 1].substr(tokens[i - 1].rfind('/') + 1);
            expected.insert(prevTagText(i == 0, prevTag));
        }
    }
    return expected;
}

// Segmented sentences over a handful of characters; the same characters
// begin, continue and end words in different sentences.
std::vector<std::string> SegSentences() {
    // Characters alone do not settle the split: kGuo ends a word in the first two sentences but
    // stands inside one in the third. The full stop is a word of its own in the first sentence and
    // part of the last word in the fourth.
    return {kZhong + kGuo + " " + kRen + kMin + " " + kHen + " " + kHao + " " + kPeriod,
            kRen + kMin + " " + kDe + " " + kZhong + kGuo,
            kHao + " " + kZhong + kGuo + kRen + " " + kComma + " " + kHen + " " + kHao,
            kHen + " " + kHao + " " + kDe + " " + kRen + kMin + kPeriod};
}

// A unigram LM that knows no token, which leaves the choice to the tag model; its path.
std::string WriteTokenlessLm(const TempDir& dir) {
    const std::string lm = dir.File("lm.arpa");
    // The count in the header must agree with the three entries below it. An unlisted token is
    // scored as "<unk>", at log10 probability -1 whatever its tag, so no reading of a sentence
    // gains from the language model.
    WriteFile(lm, "\\data\\\nngram 1=3\n\n\\1-grams:\n-1 <s>\n-1 </s>\n-1 <unk>\n\n\\end\\\n");
    return lm;
}

TEST(RoundTripTest, SegmentationModelGivesBackItsTrainingSentences) {
    TempDir dir;
    WriteCharLists(dir);
    std::string model = Train(RunSegMe, dir, SegSentences(), {"--lists", dir.File("")});
    const std::string lm = WriteTokenlessLm(dir);

    CharType charType;
    // The model was trained with these same lists. Other lists would put characters into other
    // classes, and the features would no longer match the trained ones.
    charType.LoadTextLists(dir.File(""), std::cerr);
    std::ostringstream progress;
    const SegModel loaded(lm, model, charType, progress);
    SegScore score(loaded);
    Segmentor segmentor(score, 0.3);
    for (const std::string& sentence : SegSentences()) {
        std::string line;
        for (const std::string& word : Words(sentence)) {
            // Joining the words without spaces removes the gold split, which the segmenter has to
            // find again.
            line += word;
        }
        // The engine writes a space after every word, so the expected line needs one at its end.
        EXPECT_EQ(EngineLines::Seg(segmentor, line), sentence + " ");
    }
}

// The five characters around chars[i], "B_0" and "E_0" beyond the sentence.
std::vector<std::string> CharWindow(const std::vector<std::string>& chars, size_t i) {
    std::vector<std::string> window;
    // The counter runs two ahead of the character it stands for, so that the unsigned index never
    // goes below zero; the test for at < 2 must come before at - 2 is formed. For i = 2 in a
    // sentence of three characters, at goes from 2 to 6 and gives the three characters and then
    // "E_0" twice.
    for (size_t at = i; at < i + 5; ++at) {
        window.push_back(at < 2 ? "B_0" : at - 2 >= chars.size() ? "E_0" : chars[at - 2]);
    }
    return window;
}

// The --templates value naming every template of the set.
std::string TemplateList(uint32_t templates) {
    std::string list;
    for (int number = 0; number < 32; ++number) {
        // Bit n stands for template n, so 1u << 13 | 1u << 18 gives "13,18". An empty set has to
        // be spelled "none" below, since an empty list would name no choice at all.
        if ((templates >> number & 1) != 0) list += (list.empty() ? "" : ",") + std::to_string(number);
    }
    return list.empty() ? "none" : list;
}

TEST(RoundTripTest, SegmentationFeaturesAreTheSegmentersOwn) {
    // The sets are no optional template, all the extra ones, and number 12 alone. The last shows
    // that a template can be chosen by itself.
    for (const uint32_t templates : {0u, SegScore::kExtraTemplates, 1u << 12}) {
        TempDir dir;
        WriteCharLists(dir);
        const std::string model =
            Train(RunSegMe, dir, SegSentences(), {"--lists", dir.File(""), "--templates", TemplateList(templates)});
        CharType charType;
        charType.LoadTextLists(dir.File(""), std::cerr);
        std::vector<std::string> expected;
        std::vector<std::string> chars;
        std::vector<std::pair<std::string, double>> features;
        for (const std::string& sentence : SegSentences()) {
            std::string text;
            for (const std::string& word : Words(sentence)) {
                text += word;
            }
            SplitCharacters(text, chars);
            for (size_t i = 0; i < chars.size(); ++i) {
                // The window is a temporary vector that lives until the end of this statement, so
                // the pointer from data() is good for this call only.
                SegScore::BuildFeatures(&charType, CharWindow(chars, i).data(), templates, features);
                for (const auto& feature : features) {
                    expected.push_back(feature.first);
                }
            }
        }
        EXPECT_EQ(AsSet(ModelFeatureNames(model)), AsSet(expected)) << TemplateList(templates);
    }
}

// The search's scores of a model with the extra templates, the lexicon's
// among them, are those of its named features.
TEST(RoundTripTest, SegmentationScoresOfTheExtraTemplates) {
    for (const bool withLexicon : {false, true}) {
        SCOPED_TRACE(withLexicon ? "lexicon" : "no lexicon");
        TempDir dir;
        WriteCharLists(dir);
        auto lexicon = std::make_shared<Lexicon>();
        // kZhong + kGuo and kGuo + kRen overlap in the third sentence, so one character gets marks
        // from two entries. kHen + kHao is an entry although the corpus splits it, which keeps the
        // marks from simply repeating the gold words.
        lexicon->Build({{kZhong + kGuo, "", 1}, {kRen + kMin, "", 1}, {kGuo + kRen, "", 1}, {kHen + kHao, "", 1}});
        lexicon->Write(dir.File("Lexicon"));
        std::vector<std::string> options = {"--lists", dir.File("")};
        if (withLexicon) options.insert(options.end(), {"--lexicon", dir.File("Lexicon")});
        const std::string model = Train(RunSegMe, dir, SegSentences(), options);
        const std::string lm = WriteTokenlessLm(dir);
        CharType charType;
        charType.LoadTextLists(dir.File(""), std::cerr);
        std::ostringstream progress;
        // The lexicon is handed over in both runs. The check on OpenLexicon below shows that the
        // model takes it up only when it was trained with one.
        const SegModel loaded(lm, model, charType, progress, lexicon);
        SegScore score(loaded);
        EXPECT_EQ(loaded.OpenLexicon() != nullptr, withLexicon);
        const size_t tags = static_cast<size_t>(loaded.GetTagCount());
        // The reference: the named features of the five-character window, evaluated by the model itself.
        MeModel reference;
        reference.LoadModel(model);
        // Training got no --templates option, so this set has to equal the command's default: the
        // extra templates, with the lexicon's added when a lexicon is given.
        const SegScore::TemplateSet templates = SegScore::kExtraTemplates | (withLexicon ? SegScore::kLexiconTemplates : 0);
        std::vector<std::string> chars;
        std::vector<double> fast;
        SegScore::NamedValues features;
        SegScore::NamedValues named;
        LexiconMarks marks;
        for (const std::string& sentence : SegSentences()) {
            std::string text;
            for (const std::string& word : Words(sentence)) {
                text += word;
            }
            SplitCharacters(text, chars);
            // The scorer is told the whole sentence before it is asked for scores of a range, just
            // as the reference marks the whole sentence before its loop over the characters.
            score.NoteSentence(chars);
            score.MeScores(chars, 0, chars.size(), fast);
            marks.MarkSentence(chars, *lexicon, nullptr);
            for (size_t i = 0; i < chars.size(); ++i) {
                const std::vector<std::string> five = CharWindow(chars, i);
                // The marks go in only for the model trained with a lexicon, in step with the
                // template set chosen above.
                SegScore::BuildFeatures(&charType, five.data(), templates, features, withLexicon ? &marks.At(i) : nullptr);
                MeEval::EvalAll(reference, features, named, false);
                // The loop below reads named[t] for every tag, so a wrong size has to stop the
                // test here.
                ASSERT_EQ(named.size(), tags);
                // The search stores one row of tag scores per character: with four tags, tag 1 of
                // character 2 is at 2 * 4 + 1 = 9. Both sides must list the tags in the same
                // order, and the tolerance leaves room for rounding only.
                for (size_t t = 0; t < tags; ++t) EXPECT_NEAR(named[t].second, fast[i * tags + t], 1e-12) << i;
            }
        }
    }
}

// 很 d 好 a (very good) against 好 d 大 ... (the same character as an adverb).
std::vector<std::string> PosSentences() {
    const std::string kDa = "\xB4\xF3";
    // The last sentence has kHao twice in a row, first as /d and then as /a, so the word alone
    // cannot decide the tag and its neighbours have to.
    return {kZhong + kGuo + "/ns " + kRen + kMin + "/n " + kHen + "/d " + kHao + "/a " + kPeriod + "/w",
            kRen + kMin + "/n " + kHao + "/d " + kDa + "/a",
            kHao + "/a " + kDe + "/u " + kRen + kMin + "/n",
            kZhong + kGuo + "/ns " + kHen + "/d " + kDa + "/a " + kComma + "/w " + kHao + "/d " + kHao + "/a"};
}

TEST(RoundTripTest, ChinesePosModelGivesBackItsTrainingTags) {
    TempDir dir;
    WriteCharLists(dir);
    std::string model = Train(RunPosMe, dir, PosSentences(), {"--lists", dir.File("")});
    std::string dict = dir.File("Dict");
    std::string messages;
    // The dictionary comes from the corpus file that Train wrote, so it covers each word and tag
    // the tagger is asked to give back.
    ASSERT_EQ(RunQuietly(RunDict, {"--out", dict, dir.File("corpus")}, messages), 0) << messages;

    CharType charType;
    charType.LoadTextLists(dir.File(""), std::cerr);
    std::ostringstream progress;
    const PosModel loaded(model, dict, charType, progress);
    PosScore score(loaded);
    PosTagger tagger(score, 2);
    for (const std::string& sentence : PosSentences()) {
        EXPECT_EQ(EngineLines::Pos(tagger, Untagged(sentence)), sentence + " ");
    }
}

TEST(RoundTripTest, ChinesePosFeaturesAreTheTaggersOwn) {
    const uint32_t all = PosScore::kExtraTemplates | PosScore::kLexiconTemplates;
    for (const uint32_t templates : {0u, PosScore::kExtraTemplates, 1u << 13 | 1u << 18, all}) {
        TempDir dir;
        WriteCharLists(dir);
        Lexicon lexicon;
        // Only two of the corpus words are entries, so the windows hold words with and without
        // lexicon information.
        lexicon.Build({{kZhong + kGuo, "ns", 1}, {kRen + kMin, "n", 1}});
        lexicon.Write(dir.File("Lexicon"));
        // Training and the expected texts must agree on the lexicon: the option is given, and the
        // pointer passed to the builder, only when the set has lexicon templates.
        const bool withLexicon = (templates & PosScore::kLexiconTemplates) != 0;
        std::vector<std::string> options = {"--lists", dir.File(""), "--templates", TemplateList(templates)};
        if (withLexicon) options.insert(options.end(), {"--lexicon", dir.File("Lexicon")});
        const std::string model = Train(RunPosMe, dir, PosSentences(), options);
        CharType charType;
        charType.LoadTextLists(dir.File(""), std::cerr);
        const std::set<std::string> expected = TaggerFeatureTexts(
            PosSentences(),
            [&](const std::deque<std::string>& window, std::vector<std::pair<std::string, double>>& texts) {
                PosScore::BuildFeatureTexts(&charType, window, texts, templates, withLexicon ? &lexicon : nullptr);
            },
            [](bool atStart, const std::string& prevTag) { return PosScore::PrevTagFeature(atStart, prevTag); });
        EXPECT_EQ(AsSet(ModelFeatureNames(model)), expected) << TemplateList(templates);
        // The comparison above would still hold if command and tagger both changed the text for
        // the sentence start, so its exact form is fixed here.
        EXPECT_EQ(expected.count("0/B_0"), 1u);
    }
}

// "runs" is a verb after a pronoun or noun and a plural noun after "the".
std::vector<std::string> EngSentences() {
    return {"The/DT dog/NN runs/VBZ ./.", "She/PRP runs/VBZ fast/RB ./.", "The/DT runs/NNS end/VBP ./.",
            "Mid-1990s/CD sales/NNS fell/VBD"};
}

TEST(RoundTripTest, EnglishPosModelGivesBackItsTrainingTags) {
    TempDir dir;
    std::string model = Train(RunEngMe, dir, EngSentences(), {});
    std::string dict = dir.File("EngDict");
    std::string messages;
    // The tagger needs a dictionary beside the model; both come from one corpus, so no word of the
    // test sentences is missing from it.
    ASSERT_EQ(RunQuietly(RunEngDict, {"--out", dict, dir.File("corpus")}, messages), 0) << messages;

    std::ostringstream progress;
    const EngPosModel loaded(model, dict, progress);
    EngPosScore score(loaded);
    EngPosTagger tagger(nullptr, score, 2);
    for (const std::string& sentence : EngSentences()) {
        // Untagged leaves the full stop as a separate word, so the input already has the tokens of
        // the corpus.
        EXPECT_EQ(EngineLines::TokPos(tagger, Untagged(sentence), true), sentence + " ");
    }
}

TEST(RoundTripTest, EnglishPosFeaturesAreTheTaggersOwn) {
    for (const uint32_t templates : {0u, EngPosScore::kExtraTemplates, 1u << 19 | 1u << 25}) {
        TempDir dir;
        const std::string model = Train(RunEngMe, dir, EngSentences(), {"--templates", TemplateList(templates)});
        const std::set<std::string> expected = TaggerFeatureTexts(
            EngSentences(),
            [&](const std::deque<std::string>& window, std::vector<std::pair<std::string, double>>& texts) {
                EngPosScore::BuildFeatureTexts(window, texts, templates);
            },
            [](bool, const std::string& prevTag) { return EngPosScore::PrevTagFeature(prevTag); });
        EXPECT_EQ(AsSet(ModelFeatureNames(model)), expected) << TemplateList(templates);
        // At the start of a sentence the previous tag is empty, so nothing follows the slash. This
        // fixes the exact text, which the set comparison alone would not.
        EXPECT_EQ(expected.count("0/"), 1u);
    }
}

// With --lexicon the model has the lexicon templates the tagger builds,
// and the tagger that loads the lexicon with it gives back the tags.
TEST(RoundTripTest, EnglishLexiconTemplatesAreTheTaggersOwn) {
    TempDir dir;
    const std::string lexiconPath = dir.File("EngLexicon");
    // The first line counts the entries; each entry is a word and two more fields, with "-" where
    // the middle one has nothing to list. "fast" and others are left out, so unlisted words are
    // covered too.
    WriteFile(lexiconPath, "3\ndog n+v NN\nruns ns+vs NNS+VBZ\nthe - DT\n");
    const std::string model = Train(RunEngMe, dir, EngSentences(), {"--lexicon", lexiconPath});
    const EngLexicon lexicon(lexiconPath);
    const uint32_t templates = EngPosScore::kExtraTemplates | EngPosScore::kLexiconTemplates;
    const std::set<std::string> expected = TaggerFeatureTexts(
        EngSentences(),
        [&](const std::deque<std::string>& window, std::vector<std::pair<std::string, double>>& texts) {
            EngPosScore::BuildFeatureTexts(window, texts, templates, &lexicon);
        },
        [](bool, const std::string& prevTag) { return EngPosScore::PrevTagFeature(prevTag); });
    EXPECT_EQ(AsSet(ModelFeatureNames(model)), expected);
    // The middle field of the entry for "runs" reappears as the value of template 27, which proves
    // that the lexicon reached the features.
    EXPECT_EQ(expected.count("27/ns+vs"), 1u);

    const std::string dict = dir.File("EngDict");
    std::string messages;
    ASSERT_EQ(RunQuietly(RunEngDict, {"--out", dict, dir.File("corpus")}, messages), 0) << messages;
    std::ostringstream progress;
    // The lexicon used in training is given again on loading, as the model now holds features that
    // depend on it.
    const EngPosModel loaded(model, dict, progress, lexiconPath);
    EngPosScore score(loaded);
    EngPosTagger tagger(nullptr, score, 2);
    for (const std::string& sentence : EngSentences()) {
        EXPECT_EQ(EngineLines::TokPos(tagger, Untagged(sentence), true), sentence + " ");
    }
}

}  // namespace
}  // namespace tarnel::detail
