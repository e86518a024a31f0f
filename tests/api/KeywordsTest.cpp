/*
 * Checks keyword extraction from the text down to the ranked list: which words qualify, how
 * neighbours join into phrases, and how the IDF and stop word tables steer the order. Most tests
 * go through Extract(), which builds a new Analyzer over one shared model set, so calls share
 * nothing but the models. The table tests write small files to a temporary directory and load them
 * over the shipped table, for good input and bad.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/GbkOf.h"
#include "support/LoadFault.h"
#include "support/TempDir.h"
#include "tarnel/tarnel.h"

using tarnel::detail::LoadFailureOf;

namespace {

const std::string kData = std::string(TARNEL_SOURCE_DIR) + "/data/";
// A short report that names its topic again and again.
const std::string kText =
    "高速铁路建设加快了城市发展。高速铁路连接了北京和上海，高速铁路的乘客越来越多。"
    "铁路部门表示，明年将开通更多高速铁路线路。";

// One whose topic is a phrase of two words, 城市 交通.
const std::string kTraffic =
    "城市交通拥堵是大城市的难题。城市交通管理部门推出了智能交通系统，智能交通系统能缓解城市交通压力。";

std::shared_ptr<const tarnel::ModelSet> Chinese() {
    static std::shared_ptr<const tarnel::ModelSet> models = tarnel::ModelSet::Load(kData, tarnel::ModelParts::Chinese());
    return models;
}

std::vector<std::string> Words(const std::vector<tarnel::Keyword>& keywords) {
    std::vector<std::string> words;
    for (const tarnel::Keyword& keyword : keywords) words.push_back(keyword.word);
    return words;
}

std::vector<tarnel::Keyword> Extract(const std::string& text, const tarnel::KeywordRequest& request,
                                     tarnel::Encoding encoding = tarnel::Encoding::Utf8) {
    tarnel::Analyzer analyzer(Chinese(), encoding);
    return tarnel::ExtractKeywords(analyzer, text, request);
}

// The temporary stream is closed at the end of the statement, so the file is complete before a
// table is loaded from it. Opening it also empties an older file, which lets one path be reused.
void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(Keywords, BestFirstForBothMethods) {
    for (tarnel::KeywordMethod method : {tarnel::KeywordMethod::TfIdf, tarnel::KeywordMethod::TextRank}) {
        tarnel::KeywordRequest request;
        request.method = method;
        request.k = 3;
        const std::vector<tarnel::Keyword> keywords = Extract(kTraffic, request);
        ASSERT_EQ(keywords.size(), 3u);
        // The winner is a phrase: 城市 and 交通 are joined and ranked as one keyword.
        EXPECT_EQ(keywords[0].word, "城市交通") << static_cast<int>(method);
        for (size_t i = 1; i < keywords.size(); ++i) EXPECT_GE(keywords[i - 1].weight, keywords[i].weight);
        // Zero lifts the limit. The limit must only cut the list, so the three keywords found
        // before have to be the first three of the full one.
        request.k = 0;
        const std::vector<tarnel::Keyword> all = Extract(kTraffic, request);
        EXPECT_GT(all.size(), 3u);
        const std::vector<std::string> words = Words(all);
        EXPECT_EQ(std::vector<std::string>(words.begin(), words.begin() + 3), Words(keywords));
    }
}

TEST(Keywords, CandidatesHoldTwoCharactersAndAnAllowedTagAndAreNoStopWords) {
    tarnel::KeywordRequest request;
    request.k = 0;
    for (const std::string& word : Words(Extract(kText, request))) {
        // Six bytes are two Chinese characters in UTF-8.
        EXPECT_GE(word.size(), 6u) << word;
        // 表示 stands in the text and is long enough, so it's not its length that keeps it out.
        EXPECT_NE(word, "表示");
        EXPECT_NE(word, "，");
    }
    // With place names alone allowed the list is exact, order included.
    request.allowPos = {"ns"};
    EXPECT_EQ(Words(Extract(kText, request)), (std::vector<std::string>{"北京", "上海"}));
}

TEST(Keywords, PersonNamesComeWholeAndOneCharacterVerbsJoinNoPhrase) {
    tarnel::KeywordRequest request;
    request.k = 0;
    // The models split 江泽民 into 江 and 泽民, so the name has to be joined again and its second half
    // must not show up alone. 军民迎 stands twice in the text, yet 迎 is a verb of one character and
    // must not be drawn into a phrase.
    const std::vector<std::string> words =
        Words(Extract("江泽民会见法国外长。江泽民说，军民迎新春。军民迎新春的晚会很好。", request));
    EXPECT_NE(std::find(words.begin(), words.end(), "江泽民"), words.end());
    EXPECT_EQ(std::find(words.begin(), words.end(), "泽民"), words.end());
    EXPECT_EQ(std::find(words.begin(), words.end(), "军民迎"), words.end());
}

TEST(Keywords, EmptyForTextWithoutCandidates) {
    tarnel::KeywordRequest request;
    for (const char* text : {"", "   \n\n", "。，！", "的了吗", "我们"}) {
        for (tarnel::KeywordMethod method : {tarnel::KeywordMethod::TfIdf, tarnel::KeywordMethod::TextRank}) {
            request.method = method;
            EXPECT_TRUE(Extract(text, request).empty()) << text;
        }
    }
    // An unknown tag is no error; it just matches no word.
    request.allowPos = {"no-such-tag"};
    EXPECT_TRUE(Extract(kText, request).empty());
}

// Keywords come back in the Analyzer's encoding, so the expected word is converted like the text.
TEST(Keywords, GbkTextGivesGbkWords) {
    tarnel::KeywordRequest request;
    request.k = 1;
    const std::vector<tarnel::Keyword> keywords =
        Extract(tarnel::detail::GbkOf(kTraffic), request, tarnel::Encoding::Gbk);
    ASSERT_EQ(keywords.size(), 1u);
    EXPECT_EQ(keywords[0].word, tarnel::detail::GbkOf("城市交通"));
}

TEST(Keywords, OwnTablesReplaceTheSets) {
    tarnel::detail::TempDir dir;
    // Words the table lacks weigh as its median, 0.1.
    Write(dir.File("idf.txt"), "难题 30\n交通 1.5\n\n城市 0.1\n智能 0.1\n系统 0.1\n压力 0.1\n");
    Write(dir.File("stop.txt"), "难题\n");
    const std::shared_ptr<const tarnel::KeywordTable> shipped = tarnel::KeywordTable::Of(*Chinese());
    const std::shared_ptr<const tarnel::KeywordTable> own = shipped->WithIdf(dir.File("idf.txt"));
    // The blank line in the file is skipped and not counted.
    EXPECT_EQ(own->Size(), 6u);
    EXPECT_DOUBLE_EQ(own->Idf("难题"), 30);
    // 拥堵 isn't in the file. Its sorted values are 0.1 four times, 1.5 and 30, so the two in the
    // middle are both 0.1.
    EXPECT_DOUBLE_EQ(own->Idf("拥堵"), 0.1);
    // WithIdf() returns a new table and leaves the one it was called on as it was.
    EXPECT_GT(shipped->Size(), 100000u);
    tarnel::KeywordRequest request;
    request.k = 1;
    // The request holds a plain pointer, so the shared_ptr has to outlive the extraction.
    request.table = own.get();
    // 难题 occurs once but weighs 30, enough to beat the far more frequent 城市交通.
    EXPECT_EQ(Words(Extract(kTraffic, request)), std::vector<std::string>{"难题"});
    const std::shared_ptr<const tarnel::KeywordTable> stopped = own->WithStopWords(dir.File("stop.txt"));
    EXPECT_TRUE(stopped->IsStopWord("难题"));
    EXPECT_FALSE(own->IsStopWord("难题"));
    request.table = stopped.get();
    // With 难题 stopped, the phrase leads again.
    EXPECT_EQ(Words(Extract(kTraffic, request)), std::vector<std::string>{"城市交通"});
}

TEST(Keywords, BadTablesNameTheFileAndLine) {
    tarnel::detail::TempDir dir;
    const struct {
        const char* text;
        int line;
        const char* reason;
    } cases[] = {
        {"北京 3\n上海\n", 2, "expected a word and its IDF"},
        {"北京 3\n上海 many\n", 2, "not a number of zero or more: many"},
        {"北京 -1\n", 1, "not a number of zero or more: -1"},
        {"北京 nan\n", 1, "not a number"},
        {"北京 1e999\n", 1, "not a number"},
        {"北京 3 4\n", 1, "not a number of zero or more: 3 4"},
    };
    const std::string path = dir.File("idf.txt");
    // Lines count from 1, and the good first line of the first two cases shows that the number is
    // that of the bad line. All that follows the word is read as its IDF, so "3 4" fails as a
    // whole, and 1e999 is too large for a double.
    for (const auto& c : cases) {
        Write(path, c.text);
        const std::optional<tarnel::LoadError> error =
            LoadFailureOf([&] { tarnel::KeywordTable::Of(*Chinese())->WithIdf(path); });
        ASSERT_TRUE(error.has_value()) << c.text;
        EXPECT_EQ(error->file, path);
        EXPECT_EQ(error->line, c.line) << c.text;
        // Only a part of the reason is looked for, as some cases give just its beginning.
        EXPECT_NE(error->reason.find(c.reason), std::string::npos) << error->reason;
    }
    // The second path is the directory itself. On Linux a stream may open a directory and fail
    // only when reading, but the error must be the same as for a missing file.
    for (const std::string& missing : {dir.File("none.txt"), dir.Path()}) {
        const std::optional<tarnel::LoadError> idf =
            LoadFailureOf([&] { tarnel::KeywordTable::Of(*Chinese())->WithIdf(missing); });
        const std::optional<tarnel::LoadError> stop =
            LoadFailureOf([&] { tarnel::KeywordTable::Of(*Chinese())->WithStopWords(missing); });
        ASSERT_TRUE(idf.has_value() && stop.has_value()) << missing;
        EXPECT_EQ(idf->Describe(), missing + ": cannot be opened");
        EXPECT_EQ(stop->Describe(), missing + ": cannot be opened");
    }
}

TEST(Keywords, ASetWithoutATableWeighsEveryWordAlike) {
    const std::shared_ptr<const tarnel::ModelSet> bare =
        tarnel::ModelSet::Load(kData, tarnel::ModelParts::For(tarnel::Task::SegPos));
    // Of() gives an empty table here, not null, and an empty table answers 1 for the word asked.
    EXPECT_EQ(tarnel::KeywordTable::Of(*bare)->Size(), 0u);
    EXPECT_DOUBLE_EQ(tarnel::KeywordTable::Of(*bare)->Idf("北京"), 1);
    tarnel::Analyzer analyzer(bare, tarnel::Encoding::Utf8);
    tarnel::KeywordRequest request;
    // With equal weights the ranking rests on the text alone, and the repeated phrase still comes
    // first.
    request.k = 1;
    EXPECT_EQ(Words(tarnel::ExtractKeywords(analyzer, kTraffic, request)), std::vector<std::string>{"城市交通"});
}

TEST(Keywords, NeedChinesePosTagging) {
    const std::shared_ptr<const tarnel::ModelSet> english =
        tarnel::ModelSet::Load(kData, tarnel::ModelParts::English());
    tarnel::Analyzer analyzer(english, tarnel::Encoding::Utf8);
    // The text has plenty of candidates, so the error comes from the models and isn't hidden
    // behind an empty result.
    EXPECT_THROW(tarnel::ExtractKeywords(analyzer, kText, tarnel::KeywordRequest()), std::logic_error);
}

TEST(Keywords, MethodNames) {
    // Starts from the other method, so that the first lookup has to change it to pass.
    tarnel::KeywordMethod method = tarnel::KeywordMethod::TextRank;
    EXPECT_TRUE(tarnel::KeywordMethodByName("tfidf", method));
    EXPECT_EQ(method, tarnel::KeywordMethod::TfIdf);
    EXPECT_TRUE(tarnel::KeywordMethodByName("textrank", method));
    EXPECT_EQ(method, tarnel::KeywordMethod::TextRank);
    // Names are matched by exact case.
    EXPECT_FALSE(tarnel::KeywordMethodByName("TFIDF", method));
}

}  // namespace
