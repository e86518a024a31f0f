/*
 * Checks the public analyser interface against the models in the data directory and the stored
 * outputs of the regression tests. The Analyzer and AnalyzerPool tests build on the one model set
 * that Shipped returns and compare joined tokens, Line output or offsets with expected text. The
 * ModelSet tests look at loading itself: the error, the progress text, stderr and what a partial
 * set allows. ExpectOffsets, Joined and OffsetsOf turn token lists into something that can be
 * compared.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/LoadFault.h"
#include "tarnel/tarnel.h"

using tarnel::detail::LoadFailureOf;

namespace {

// The closing slash is part of the value, since a test below expects Directory() to equal it
// exactly.
const std::string kData = std::string(TARNEL_SOURCE_DIR) + "/data/";
const std::string kRegression = std::string(TARNEL_SOURCE_DIR) + "/tests/regression/";

// Returns the first lines of a file, at most most of them, without their line feeds. Binary mode
// keeps the other bytes as they are, which matters for GBK text and for offsets.
std::vector<std::string> Lines(const std::string& path, size_t most) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (lines.size() < most && std::getline(in, line)) lines.push_back(line);
    return lines;
}

// The shipped models, loaded once for the whole suite.
std::shared_ptr<const tarnel::ModelSet> Shipped() {
    // A local static is initialised once even when threads call at the same time, so every caller
    // shares one pointer.
    static std::shared_ptr<const tarnel::ModelSet> models = tarnel::ModelSet::Load(kData);
    return models;
}

// Writes "word " or "word/tag " for each token. The space after the last token stays, which is why
// the expected strings in these tests end in one.
std::string Joined(const std::vector<tarnel::Token>& tokens, bool tagged) {
    std::string line;
    for (const tarnel::Token& token : tokens) line += token.text + (tagged ? "/" + token.tag : "") + " ";
    return line;
}

// Every token is the bytes of the input between its offsets, in order.
void ExpectOffsets(const std::string& input, const std::vector<tarnel::Token>& tokens) {
    // A token may start where the one before ended, as with the two halves of a split word, but
    // not earlier. Gaps are allowed, since separators belong to no token. A failed ASSERT leaves
    // only this helper, and the calling test goes on.
    size_t previous = 0;
    for (const tarnel::Token& token : tokens) {
        ASSERT_LE(previous, token.begin) << input;
        ASSERT_LE(token.end, input.size()) << input;
        EXPECT_EQ(input.substr(token.begin, token.end - token.begin), token.text) << input;
        previous = token.end;
    }
}

// Runs up to 60 lines of each stored input through Line and Analyze. The expected segmentation
// doubles as the input of Pos, which tags words that are already separated.
TEST(Analyzer, GivesTheCommandLinesOutput) {
    tarnel::Analyzer analyzer(Shipped());
    const struct {
        tarnel::Task task;
        const char* input;
        const char* expected;
        bool tagged;
    } files[] = {
        {tarnel::Task::Seg, "zh-input.gbk", "zh-seg.expected", false},
        {tarnel::Task::SegPos, "zh-input.gbk", "zh-segpos.expected", true},
        {tarnel::Task::Pos, "zh-seg.expected", "zh-pos.expected", true},
        {tarnel::Task::Tok, "en-input.txt", "en-tok.expected", false},
    };
    for (const auto& f : files) {
        const std::vector<std::string> inputs = Lines(kRegression + f.input, 60);
        const std::vector<std::string> expected = Lines(kRegression + f.expected, 60);
        // Lines are paired by index below, so a difference in length has to stop the test here.
        ASSERT_EQ(inputs.size(), expected.size());
        for (size_t i = 0; i < inputs.size(); ++i) {
            EXPECT_EQ(analyzer.Line(f.task, inputs[i]), expected[i]) << f.input << ":" << i + 1;
            const std::vector<tarnel::Token> tokens = analyzer.Analyze(f.task, inputs[i]);
            ExpectOffsets(inputs[i], tokens);
            // The joined tokens are compared with the stored line for the Chinese tasks only; Tok
            // is checked through Line and the offsets.
            if (f.task != tarnel::Task::Tok) {
                EXPECT_EQ(Joined(tokens, f.tagged), expected[i]);
            }
        }
    }
}

// Each named call has to agree with the task it stands for, so Line serves as the reference for
// Segment, SegmentAndTag and TokenizeAndTag.
TEST(Analyzer, NamedCallsAreTheTasks) {
    tarnel::Analyzer analyzer(Shipped());
    const std::string zh = Lines(kRegression + "zh-input.gbk", 1)[0];
    EXPECT_EQ(Joined(analyzer.Segment(zh), false), analyzer.Line(tarnel::Task::Seg, zh));
    const std::vector<tarnel::Token> tagged = analyzer.SegmentAndTag(zh);
    EXPECT_EQ(Joined(tagged, true), analyzer.Line(tarnel::Task::SegPos, zh));
    // The segmented words are handed back without their tags, and tagging them alone must give the
    // same tags as segmenting and tagging in one call.
    std::vector<std::string> words;
    for (const tarnel::Token& token : tagged) words.push_back(token.text);
    EXPECT_EQ(Joined(analyzer.TagWords(words), true), Joined(tagged, true));
    EXPECT_EQ(Joined(analyzer.TokenizeAndTag("She can't go."), true), analyzer.Line(tarnel::Task::TokPos, "She can't go."));
    EXPECT_EQ(Joined(analyzer.Tokenize("She can't go."), false), "She ca n't go . ");
    // Empty and all-blank input gives an empty token list, not a token with empty text.
    for (const std::string blank : {"", "  \t "}) {
        EXPECT_TRUE(analyzer.Segment(blank).empty());
        EXPECT_TRUE(analyzer.TokenizeAndTag(blank).empty());
    }
}

// Characters GBK lacks and bytes that are not UTF-8 come out as they went in.
TEST(Analyzer, Utf8TextKeepsEveryCharacter) {
    tarnel::Analyzer analyzer(Shipped(), tarnel::Encoding::Utf8);
    const std::string lines[] = {
        "我爱北京天安门。",
        "今天😀很好，𠀀字在扩展B区。",
        "Café résumé 和 ＡＢＣ１２３ 全角",
        "坏字节\xFF\xFE在中间\xC3",
        "€欧元和　全角空格",
        // A flag written with tag characters, which iconv alone would drop.
        "英格兰🏴\xF3\xA0\x81\xA7\xF3\xA0\x81\xA2\xF3\xA0\x81\xA5\xF3\xA0\x81\xAE\xF3\xA0\x81\xA7\xF3\xA0\x81\xBF队",
    };
    for (const std::string& line : lines) {
        for (tarnel::Task task : {tarnel::Task::Seg, tarnel::Task::SegPos, tarnel::Task::Tok}) {
            const std::vector<tarnel::Token> tokens = analyzer.Analyze(task, line);
            ExpectOffsets(line, tokens);
            // The token texts put together must equal the line without its separators, so a lost,
            // doubled or replaced byte shows up whatever the word boundaries are.
            std::string kept;
            for (const tarnel::Token& token : tokens) kept += token.text;
            std::string expected;
            for (size_t i = 0; i < line.size(); ++i) {
                if (line[i] == ' ') continue;
                // The ideographic space separates Chinese words; English reads it as bytes.
                if (task != tarnel::Task::Tok && line.compare(i, 3, "\xE3\x80\x80") == 0) {
                    // Two here and one from the loop step over the three bytes of the space.
                    i += 2;
                    continue;
                }
                expected += line[i];
            }
            EXPECT_EQ(kept, expected) << line;
        }
    }
    const std::vector<tarnel::Token> words = analyzer.Segment("北京😀天安门");
    // The emoji has to be a token by itself, not attached to the words on either side.
    bool emojiAlone = false;
    for (const tarnel::Token& token : words) emojiAlone = emojiAlone || token.text == "😀";
    EXPECT_TRUE(emojiAlone);
}

// Writes "begin-end:charBegin-charEnd " for each token, bytes before the colon and characters
// after it.
std::string OffsetsOf(const std::vector<tarnel::Token>& tokens) {
    std::string text;
    for (const tarnel::Token& token : tokens) {
        text += std::to_string(token.begin) + "-" + std::to_string(token.end) + ":" + std::to_string(token.charBegin) +
                "-" + std::to_string(token.charEnd) + " ";
    }
    return text;
}

// Offsets come from where the engine found each word, not from looking for
// its text: a word that begins with an ideographic space the engine keeps,
// or one whose text occurs earlier, or splits of one token.
TEST(Analyzer, OffsetsAreWhereTheEngineFoundTheWords) {
    tarnel::Analyzer gbk(Shipped());
    tarnel::Analyzer utf8(Shipped(), tarnel::Encoding::Utf8);
    // In the first case x is byte 0 and the blank byte 1; the ideographic space takes bytes 2 to 4
    // and y byte 5, so the second token is bytes 2-6 but characters 2-4. In the fourth, cannot
    // becomes 0-3 and 3-6, two tokens that touch.
    const struct {
        tarnel::Analyzer* analyzer;
        tarnel::Task task;
        std::string input;
        const char* expected;
    } cases[] = {
        {&utf8, tarnel::Task::Tok, "x \xE3\x80\x80y", "0-1:0-1 2-6:2-4 "},
        {&utf8, tarnel::Task::TokPos, "\xE3\x80\x80. \xE3\x80\x80.", "0-3:0-1 3-4:1-2 5-8:3-4 8-9:4-5 "},
        {&gbk, tarnel::Task::Pos, "\xA1\xA1 a \xA1\xA1", "0-2:0-1 3-4:2-3 5-7:4-5 "},
        {&gbk, tarnel::Task::Tok, "cannot ''", "0-3:0-3 3-6:3-6 7-8:7-8 8-9:8-9 "},
        {&utf8, tarnel::Task::Seg, "\xF3\xA0\x80\x81中 国", "0-4:0-1 4-7:1-2 8-11:3-4 "},
    };
    for (const auto& c : cases) {
        const std::vector<tarnel::Token> tokens = c.analyzer->Analyze(c.task, c.input);
        ExpectOffsets(c.input, tokens);
        EXPECT_EQ(OffsetsOf(tokens), c.expected) << c.input;
    }
}

// A failure names the file in its LoadError and writes nothing to stderr.
TEST(ModelSet, LoadFailuresNameTheFile) {
    // Capturing starts before the first load, and the captured text is read after it, so the check
    // covers that whole load.
    testing::internal::CaptureStderr();
    // If the load did not fail, a default LoadError takes the place of the missing one and the
    // check of the file name fails, without reading an empty optional.
    const tarnel::LoadError error =
        LoadFailureOf([] { tarnel::ModelSet::Load("/nonexistent/models", tarnel::ModelParts::Chinese()); })
            .value_or(tarnel::LoadError());
    // The directory was passed without a closing slash, yet the reported path has one before the
    // file name.
    EXPECT_EQ(error.file, "/nonexistent/models/binarySource");
    EXPECT_NE(error.reason.find("/nonexistent/models/binarySource"), std::string::npos) << error.reason;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The exception is caught by hand here because what() is checked too, and LoadFailureOf hands
    // back only the LoadError.
    try {
        tarnel::ModelSet::Load("/nonexistent/models", tarnel::ModelParts::English());
        ADD_FAILURE() << "no LoadFailure";
    } catch (const tarnel::LoadFailure& failure) {
        EXPECT_EQ(failure.Error().file, "/nonexistent/models/abbtitle");
        EXPECT_NE(std::string(failure.what()).find("abbtitle"), std::string::npos);
    }
}

// The progress stream shows the load as the command line does: the
// progress texts and, on a failure, its messages; nothing goes to stderr.
TEST(ModelSet, LoadShowsItsProgressOnTheStreamGiven) {
    testing::internal::CaptureStderr();
    std::ostringstream progress;
    EXPECT_NE(tarnel::ModelSet::Load(kData, tarnel::ModelParts::English(), &progress), nullptr);
    EXPECT_EQ(progress.str(), "English Postagger Initializing ... done\n");
    // Emptying the buffer keeps the text of the successful load out of the next comparison.
    progress.str("");
    const std::optional<tarnel::LoadError> error = LoadFailureOf(
        [&] { tarnel::ModelSet::Load("/nonexistent/models/", tarnel::ModelParts::English(), &progress); });
    EXPECT_EQ(progress.str(), "Open /nonexistent/models/abbtitle error!\nTokenizer Initialize Failed!\n");
    EXPECT_EQ(error.value_or(tarnel::LoadError()).file, "/nonexistent/models/abbtitle");
    // Without a stream the load still throws, and its messages must not fall back to stderr, which
    // is checked next.
    EXPECT_TRUE(LoadFailureOf([] { tarnel::ModelSet::Load("/nonexistent/models/", tarnel::ModelParts::English()); }));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// A program outside an installed tree (this test) takes the models that its
// headers name: those of the installation it was built against.
TEST(ModelSet, InstalledModelsAreThoseTheHeadersName) {
    // A directory passed in comes back unchanged, even though nothing is loaded from it.
    EXPECT_EQ(tarnel::ModelSet::InstalledDirectoryFrom("/opt/elsewhere/share/tarnel/data/"),
              "/opt/elsewhere/share/tarnel/data/");
    EXPECT_EQ(tarnel::ModelSet::InstalledDirectory(), TARNEL_INSTALLED_MODELS_DIR);
}

// A set loaded with English(false) can tokenize but neither tag nor segment. An analyser can still
// be built on it; the call that needs an absent part throws std::logic_error. A null model set is
// refused at construction.
TEST(ModelSet, PartsDecideWhatAnAnalyzerCanDo) {
    std::shared_ptr<const tarnel::ModelSet> english = tarnel::ModelSet::Load(kData, tarnel::ModelParts::English(false));
    EXPECT_EQ(english->Directory(), kData);
    EXPECT_TRUE(english->Parts().tokenizer);
    EXPECT_FALSE(english->Parts().segmentation);
    tarnel::Analyzer analyzer(english);
    EXPECT_EQ(Joined(analyzer.Tokenize("Hi there."), false), "Hi there . ");
    EXPECT_THROW(analyzer.TokenizeAndTag("Hi."), std::logic_error);
    EXPECT_THROW(analyzer.Segment("Hi."), std::logic_error);
    EXPECT_THROW(tarnel::Analyzer(nullptr), std::invalid_argument);
}

// One model set, an analyser per thread, the results of one thread.
TEST(Analyzer, ThreadsShareOneModelSet) {
    const std::vector<std::string> inputs = Lines(kRegression + "zh-input.gbk", 80);
    // The results of a single analyser on this thread are the reference for all the threads.
    std::vector<std::string> alone;
    tarnel::Analyzer analyzer(Shipped());
    for (const std::string& line : inputs) alone.push_back(analyzer.Line(tarnel::Task::SegPos, line));
    // Sized before any thread starts and not resized later, so the references the threads hold
    // stay valid. Each thread writes to its own element and needs no lock.
    std::vector<std::vector<std::string>> results(4);
    std::vector<std::thread> threads;
    for (std::vector<std::string>& result : results) {
        threads.emplace_back([&inputs, &result] {
            tarnel::Analyzer own(Shipped());
            for (const std::string& line : inputs) result.push_back(own.Line(tarnel::Task::SegPos, line));
        });
    }
    // Joining comes before the comparison, since the threads write to results until they end.
    for (std::thread& thread : threads) thread.join();
    for (const std::vector<std::string>& result : results) EXPECT_EQ(result, alone);
}

// Calls at once get analysers of their own; a returned one is lent again.
TEST(AnalyzerPool, LendsOneAnalyzerPerCallAtOnce) {
    tarnel::AnalyzerPool pool(Shipped(), tarnel::Encoding::Utf8);
    // These addresses are kept only for comparison after the leases have ended; they are not
    // dereferenced.
    const tarnel::Analyzer* lent[2] = {nullptr, nullptr};
    {
        tarnel::AnalyzerPool::Lease a = pool.Borrow();
        tarnel::AnalyzerPool::Lease b = pool.Borrow();
        // Dereferencing a lease gives the analyser, so this compares the analysers and not the
        // lease objects.
        EXPECT_NE(&*a, &*b);
        EXPECT_EQ(a->TextEncoding(), tarnel::Encoding::Utf8);
        EXPECT_EQ(Joined(a->Segment("北京"), false), Joined(b->Segment("北京"), false));
        lent[0] = &*a;
        lent[1] = &*b;
    }
    tarnel::AnalyzerPool::Lease again = pool.Borrow();
    // Either analyser will do, as the order in which the pool lends returned ones is not fixed
    // here.
    EXPECT_TRUE(&*again == lent[0] || &*again == lent[1]);
    EXPECT_EQ(pool.Models(), Shipped());
}

// With the shipped models (lexicon features) a likely word's tag is a
// lexicon tag and a candidate of the unknown word; a tag the model lacks is
// left out.
TEST(Analyzer, LikelyWordsTagsReachTheTagger) {
    const std::string line = "他 去 鸡鸭店 买 东西";
    // Only the tag of 鸡鸭店 changes between the cases: ns replaces the n it gets without a lexicon,
    // while the unknown tag leaves n in place.
    const struct {
        const char* tag;
        const char* expected;
    } cases[] = {
        {nullptr, "他/r 去/v 鸡鸭店/n 买/v 东西/n "},
        {"ns", "他/r 去/v 鸡鸭店/ns 买/v 东西/n "},
        {"nosuchtag", "他/r 去/v 鸡鸭店/n 买/v 东西/n "},
    };
    for (const auto& c : cases) {
        // A new analyser for each case keeps the words of one case out of the next.
        tarnel::Analyzer analyzer(Shipped(), tarnel::Encoding::Utf8);
        tarnel::UserLexicon words;
        if (c.tag != nullptr) words.Add("鸡鸭店", 100, c.tag, tarnel::Encoding::Utf8);
        analyzer.SetUserLexicon(words);
        EXPECT_EQ(analyzer.Line(tarnel::Task::Pos, line), c.expected) << (c.tag != nullptr ? c.tag : "none");
    }
}

// Every loan carries the pool's words as they were when it was borrowed.
TEST(AnalyzerPool, LendsItsUserWords) {
    tarnel::AnalyzerPool pool(Shipped(), tarnel::Encoding::Utf8);
    // The split without user words, against which the effect of the words added below can be seen.
    EXPECT_EQ(Joined(pool.Borrow()->Segment("他研究生命起源"), false), "他 研究 生命 起源 ");
    tarnel::UserDictionary words;
    // An empty tag gives the word no tag of its own; it still comes out as 究生/v below, a tag
    // chosen by the tagger.
    words.Add("究生", "", tarnel::Encoding::Utf8);
    pool.SetUserDictionary(words);
    {
        tarnel::AnalyzerPool::Lease before = pool.Borrow();
        // Added while before is on loan, so that analyser still knows 究生 alone and splits 他 and 研;
        // the next loan joins them as 他研.
        pool.AddWord("他研", "n");
        EXPECT_EQ(Joined(before->Segment("他研究生命起源"), false), "他 研 究生 命 起源 ");
    }
    EXPECT_EQ(Joined(pool.Borrow()->SegmentAndTag("他研究生命起源"), true), "他研/n 究生/v 命/n 起源/n ");
    EXPECT_EQ(pool.UserWords().Size(), 2u);
    EXPECT_EQ(pool.UserWords().Words(tarnel::Encoding::Utf8), (std::vector<std::string>{"究生", "他研"}));
    // Without an argument the words come back in GBK, two bytes for each of these characters.
    EXPECT_EQ(pool.UserWords().Words(), (std::vector<std::string>{"\xBE\xBF\xC9\xFA", "\xCB\xFB\xD1\xD0"}));
    // A bad tag is a LoadFailure when a whole dictionary is set but std::invalid_argument when one
    // word is added, as is a word with a blank inside. The size checked at the end shows that none
    // of the refused calls changed the two words.
    tarnel::UserDictionary badTag;
    badTag.Add("生命", "nosuchtag", tarnel::Encoding::Utf8);
    EXPECT_THROW(pool.SetUserDictionary(badTag), tarnel::LoadFailure);
    EXPECT_THROW(pool.AddWord("生命", "nosuchtag"), std::invalid_argument);
    EXPECT_THROW(pool.AddWord("生 命"), std::invalid_argument);
    EXPECT_EQ(pool.UserWords().Size(), 2u);
}

// Words added while other threads analyse reach their later loans only.
TEST(AnalyzerPool, AddsWordsWhileThreadsAnalyse) {
    tarnel::AnalyzerPool pool(Shipped(), tarnel::Encoding::Utf8);
    // Laid end to end these words cover 他研究生命起源于, so once all are known only 海洋 is left to the
    // models.
    const std::vector<std::string> added = {"他研", "究生", "命起", "源于"};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&pool] {
            for (int call = 0; call < 50; ++call) {
                tarnel::AnalyzerPool::Lease analyzer = pool.Borrow();
                // The size is taken at the start of the loan and compared after the analysis, so a
                // word added to the pool in between must not reach this analyser.
                const size_t size = analyzer->UserWords().Size();
                analyzer->Segment("他研究生命起源于海洋");
                EXPECT_EQ(analyzer->UserWords().Size(), size);
            }
        });
    }
    // The words are added from this thread while the others may still be borrowing, so a loan can
    // carry from none to all four of them.
    for (const std::string& word : added) pool.AddWord(word);
    for (std::thread& thread : threads) thread.join();
    // Borrowed after the last AddWord, so this loan must carry all four words.
    EXPECT_EQ(Joined(pool.Borrow()->Segment("他研究生命起源于海洋"), false), "他研 究生 命起 源于 海洋 ");
}

}  // namespace
