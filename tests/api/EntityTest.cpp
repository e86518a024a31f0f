/*
 * Checks that each entity's three spans, in bytes, code points and tokens, agree with the text and
 * with the tokens of a separate Analyze() call for the same task. It also pins the errors for a
 * task that has no entities and for a model set loaded without the entity model.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tarnel/tarnel.h"

namespace {

const std::string kData = std::string(TARNEL_SOURCE_DIR) + "/data/";

// The entities of the shipped models, with offsets into text that holds an
// emoji (four bytes, one code point) and traditional characters.
TEST(Entities, SpansOfBytesCodePointsAndTokens) {
    tarnel::ModelParts parts = tarnel::ModelParts::For(tarnel::Task::Ner);
    // One set serves both tasks of the table, so the parts for English text are added to those for
    // Ner.
    parts.tokenizer = parts.englishPos = true;
    tarnel::Analyzer analyzer(tarnel::ModelSet::Load(kData, parts), tarnel::Encoding::Utf8);
    const struct {
        tarnel::Task task;
        std::string text;
        std::vector<std::string> entities;
    } cases[] = {
        {tarnel::Task::Ner, "😀江澤民會見法國外長", {"江澤民 PER 4-13 1-4 1-3", "法國 LOC 19-25 6-8 4-5"}},
        {tarnel::Task::Ner, "江泽民会见法国外长", {"江泽民 PER 0-9 0-3 0-2", "法国 LOC 15-21 5-7 3-4"}},
        {tarnel::Task::TokNer, "😀 Barack Obama visited Paris.", {"Barack Obama PER 5-17 2-14 1-3", "Paris LOC 26-31 23-28 4-5"}},
    };
    for (const auto& c : cases) {
        const std::vector<tarnel::Token> tokens = analyzer.Analyze(c.task, c.text);
        std::vector<std::string> found;
        // Ends are exclusive. In the first case the emoji takes 4 bytes and each character 3, so
        // 江澤民 covers bytes 4-13 and code points 1-4. Its tokens are 1-3, as the emoji is token 0
        // and the name is two tokens, 江 and 澤民.
        for (const tarnel::Entity& e : analyzer.Entities(c.task, c.text)) {
            EXPECT_EQ(c.text.substr(e.begin, e.end - e.begin), e.text);
            // at() throws on an index outside the tokens, so a wrong span fails the test instead
            // of reading past the end.
            EXPECT_EQ(tokens.at(e.firstToken).begin, e.begin);
            EXPECT_EQ(tokens.at(e.endToken - 1).end, e.end);
            found.push_back(e.text + " " + e.type + " " + std::to_string(e.begin) + "-" + std::to_string(e.end) + " " +
                            std::to_string(e.charBegin) + "-" + std::to_string(e.charEnd) + " " +
                            std::to_string(e.firstToken) + "-" + std::to_string(e.endToken));
        }
        EXPECT_EQ(found, c.entities) << c.text;
    }
    // A task without entities is refused, not answered with an empty list.
    EXPECT_THROW(analyzer.Entities(tarnel::Task::SegPos, "北京"), std::invalid_argument);
}

TEST(Entities, SetWithoutEntityModelsNamesTheFile) {
    tarnel::Analyzer analyzer(tarnel::ModelSet::Load(kData, tarnel::ModelParts::Chinese()), tarnel::Encoding::Utf8);
    try {
        analyzer.Entities(tarnel::Task::Ner, "北京");
        FAIL() << "no entity model, yet entities";
    } catch (const std::logic_error& e) {
        // The whole message is compared, as std::invalid_argument is a std::logic_error too and
        // the type alone wouldn't tell the two failures apart.
        EXPECT_EQ(std::string(e.what()),
                  "the model set of " + kData + " cannot run ner: it was loaded without its entity model " + kData +
                      "binaryNerModel");
    }
}

}  // namespace
