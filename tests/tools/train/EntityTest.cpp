/*
 * Checks two ways to get entities over words: mapping a corpus with bracketed names and person
 * tags, and tagging with a model trained on the spot. Both start from SplitTokens, which leaves
 * the brackets stuck to words and tags; PdEntities or ReadBrackets then takes them off and fills
 * the entity list. EntityLine turns words, tags and entities back into one text, so results are
 * compared as readable lines.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CorpusReader.h"
#include "EntityLine.h"
#include "MeCommands.h"
#include "NerEvents.h"
#include "PdEntities.h"
#include "TrainTestFiles.h"
#include "english/EnglishEntityWord.h"
#include "model/EntityModel.h"
#include "model/EntityScore.h"
#include "model/EntityTagger.h"

namespace tarnel::detail {
namespace {

using namespace TrainTest;

// The split is at the last slash only, so "[Barack/NNP" gives the word "[Barack", and
// "Obama/NNP]PER" gives the tag "NNP]PER".
void SplitTokens(const std::string& line, std::vector<std::string>& words, std::vector<std::string>& tags) {
    words.clear();
    tags.clear();
    for (const std::string& token : Words(line)) {
        std::string word;
        std::string tag;
        EXPECT_TRUE(CorpusReader::SplitTagged(token, word, tag)) << token;
        words.push_back(word);
        tags.push_back(tag);
    }
}

TEST(PdEntities, BracketsAndNameRunsBecomeEntities) {
    const std::set<std::string> surnames = {"江", "李", "乔", "石", "陈", "方", "王"};
    // A run of nr words is cut where surnames start names: 江 泽民 李 鹏 乔 石 gives three pairs,
    // although 石 is a surname too. Runs that do not fit, such as 陈 方 安生 or 克林顿 江, count as
    // undecided. An nz bracket gives no entity, a bracket without its partner leaves the words to
    // their own tags, and "[/w" is an ordinary word.
    const struct {
        const char* brackets;
        const char* entities;
        size_t undecided;
    } cases[] = {
        {"[中央/n 电视台/n]nt 北京/ns 新华社/nt", "[中央/n 电视台/n]ORG [北京/ns]LOC [新华社/nt]ORG ", 0},
        {"老/a 王/nr 来/v", "老/a [王/nr]PER 来/v ", 0},
        {"江/nr 泽民/nr 李/nr 鹏/nr 乔/nr 石/nr", "[江/nr 泽民/nr]PER [李/nr 鹏/nr]PER [乔/nr 石/nr]PER ", 0},
        {"陈/nr 方/nr 安生/nr 说/v", "[陈/nr 方/nr 安生/nr]PER 说/v ", 1},
        {"克林顿/nr 江/nr", "[克林顿/nr]PER [江/nr]PER ", 1},
        {"[京/j 九/m 铁路/n]nz 在/p [香港/ns 特别/a 行政区/n]ns", "京/j 九/m 铁路/n 在/p [香港/ns 特别/a 行政区/n]LOC ",
         0},
        {"[国务院/nt 侨务/n 办公室/n]nt", "[国务院/nt 侨务/n 办公室/n]ORG ", 0},
        {"[国务院/nt 侨务/n", "[国务院/nt]ORG 侨务/n ", 0},
        {"办公室/n]nt 北京/ns", "办公室/n [北京/ns]LOC ", 0},
        {"[中国/ns [中央/n 电视台/n]nt", "[中国/ns]LOC [中央/n 电视台/n]ORG ", 0},
        {"[/w 北京/ns ]/w", "[/w [北京/ns]LOC ]/w ", 0},
    };
    for (const auto& c : cases) {
        // A new mapping for each case starts the undecided count at zero. The lambda refers to
        // surnames, which must outlive it.
        PdEntities mapping([&](const std::string& word) { return surnames.count(word) > 0; });
        std::vector<std::string> words;
        std::vector<std::string> tags;
        std::vector<WordEntity> entities;
        SplitTokens(c.brackets, words, tags);
        mapping.Read(words, tags, entities);
        EXPECT_EQ(EntityLine(words, tags, entities), c.entities) << c.brackets;
        EXPECT_EQ(mapping.UndecidedRuns(), c.undecided) << c.brackets;
    }
}

TEST(EntityModel, TrainLoadAndTag) {
    TempDir dir;
    const std::string sentence = "[Barack/NNP Obama/NNP]PER visited/VBD [Paris/NNP]LOC with/IN [IBM/NNP]ORG ./. ";
    std::string corpus;
    for (int k = 0; k < 3; ++k) corpus += sentence + "\nthe/DT man/NN left/VBD ./.\n";
    WriteFile(dir.File("corpus"), corpus);
    const std::string path = dir.File("model.txt");
    std::string messages;
    // The model file is needed by all that follows, so a failed training run ends the test here.
    ASSERT_EQ(RunQuietly(RunEngNerMe, {"--out", path, "--l2", "100", dir.File("corpus")}, messages), 0) << messages;

    std::ostringstream progress;
    const EntityModel model(path, progress);
    EntityScore scorer(model);
    EntityTagger tagger(scorer, 2);
    std::vector<std::string> words;
    std::vector<std::string> tags;
    std::vector<WordEntity> gold;
    SplitTokens(sentence, words, tags);
    // This must come before WordTexts, which would otherwise see words and tags with brackets
    // still on them.
    ReadBrackets(words, tags, EntityTypeOf, gold);
    NerEvents texts(nullptr, nullptr);
    std::vector<std::string> wordTexts;
    texts.WordTexts(words, tags, wordTexts);
    std::vector<WordEntity> found;
    tagger.Find(wordTexts, nullptr, found);
    EXPECT_EQ(EntityLine(words, tags, found), EntityLine(words, tags, gold));
    // A word fixed alone as an entity of a type the model knows.
    const std::vector<std::string> fixed = {"", "ORG"};
    // The list has two entries for seven words; those past its end are tagged freely. Fixing Obama
    // as ORG breaks up the person name, and Barack alone stays PER.
    tagger.Find(wordTexts, &fixed, found);
    EXPECT_EQ(EntityLine(words, tags, found),
              "[Barack/NNP]PER [Obama/NNP]ORG visited/VBD [Paris/NNP]LOC with/IN [IBM/NNP]ORG ./. ");
}

}  // namespace
}  // namespace tarnel::detail
