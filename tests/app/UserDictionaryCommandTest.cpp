/*
 * Runs the tarnel binary as a child process and checks how a user dictionary (-u) or a user
 * lexicon (-l) affects its output, exit status and error text. The fixture gives each test its own
 * directory with tiny models and two inputs, one unsegmented and one already split into words. A
 * test writes its word list there, starts the program with that directory as working directory,
 * then reads out.txt back. That file stays between runs of one test, so its absence proves
 * something only while no earlier run has left one.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ModelFixtures.h"
#include "support/TarnelProcess.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace tarnel::detail;

namespace {

// Each GB character here takes two bytes, so substr(0, 2) is the first character and substr(2) the
// second. The header's constants have internal linkage and stand earlier in this translation unit,
// so they are initialised before these.
const std::string kGbZhong = kGbZhongguo.substr(0, 2);
const std::string kGbGuo = kGbZhongguo.substr(2);
const std::string kGbRen = kGbRenmin.substr(0, 2);
const std::string kGbMin = kGbRenmin.substr(2);
// The same words in UTF-8.
const std::string kUtf8Wo = "\xE6\x88\x91";
// The second character of one model word joined to the first of the next, so as a dictionary word
// it cuts across the split the models make.
const std::string kUtf8Guoren = "\xE5\x9B\xBD\xE4\xBA\xBA";

const std::string kSentence = kGbWo + kGbZhongguo + kGbRenmin + "\n";
const std::string kWords = kGbWo + " " + kGbZhongguo + " " + kGbRenmin + "\n";

// The tiny models (tags r, ns, n, m) in a temporary directory, and -u runs over them.
class UserDictionaryCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running; with an empty _dir the paths
        // below would start at the root directory.
        ASSERT_FALSE(_dir.empty());
        fs::create_directory(_dir + "/data");
        WriteChineseData(_dir + "/data");
        WriteEnglishData(_dir + "/data");
        WriteFile(_dir + "/zh.txt", kSentence);
        WriteFile(_dir + "/zh-seg.txt", kWords);
    }

    // Runs task over input, with the user dictionary text when it is not null.
    ProcessResult Run(const std::string& task, const std::string& input, const std::string* words,
                      std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"-i", input, "-o", "out.txt", "-t", task};
        // Null leaves -u out altogether, while a pointer to an empty string still writes an empty
        // words.txt and passes it.
        if (words) {
            WriteFile(_dir + "/words.txt", *words);
            args.insert(args.end(), {"-u", "words.txt"});
        }
        args.insert(args.end(), more.begin(), more.end());
        return RunTarnel(_dir, args);
    }
    std::string Output() { return ReadWhole(_dir + "/out.txt"); }
    bool HasOutput() { return fs::exists(_dir + "/out.txt"); }

    // Must stay declared before _dir, whose initialiser calls Path() on it: members are
    // initialised in declaration order.
    tarnel::detail::TempDir _temp{"tarnel-userdict"};
    const std::string _dir = _temp.Path();
};

TEST_F(UserDictionaryCommand, TasksHonourTaggedAndUntaggedWords) {
    struct Case {
        const char* name;
        std::string task;
        std::string input;
        std::string words;
        std::string output;
    };
    const std::string guoren = kGbGuo + kGbRen;
    // In the first case the five characters come out as words of 1, 1, 2 and 1 characters, because
    // the entry joins the middle of two model words. An untagged entry keeps the model's ns, while
    // the tag n replaces it. The two blanks before m show that several blanks still separate just
    // two fields.
    const std::vector<Case> cases = {
        {"seg", "seg", "zh.txt", "# split China and the people\n" + guoren + "\n",
         kGbWo + " " + kGbZhong + " " + guoren + " " + kGbMin + " \n"},
        {"seg, merged", "seg", "zh.txt", kGbWo + kGbZhongguo + "\n", kGbWo + kGbZhongguo + " " + kGbRenmin + " \n"},
        {"segpos, tagged", "segpos", "zh.txt", kGbZhongguo + kGbRenmin + " n\n",
         kGbWo + "/r " + kGbZhongguo + kGbRenmin + "/n \n"},
        {"segpos, untagged keeps the model's tag", "segpos", "zh.txt", kGbZhongguo + "\n",
         kGbWo + "/r " + kGbZhongguo + "/ns " + kGbRenmin + "/n \n"},
        {"pos, tagged", "pos", "zh-seg.txt", kGbZhongguo + " n\n" + kGbWo + "  m\n",
         kGbWo + "/m " + kGbZhongguo + "/n " + kGbRenmin + "/n \n"},
        {"pos, untagged", "pos", "zh-seg.txt", kGbZhongguo + "\n", kGbWo + "/r " + kGbZhongguo + "/ns " + kGbRenmin + "/n \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessResult result = Run(c.task, c.input, &c.words);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(Output(), c.output);
    }
}

TEST_F(UserDictionaryCommand, WithoutWordsTheOutputIsTheSame) {
    const std::string empty;
    const std::string comments = "# nothing\n\n";
    for (const char* task : {"seg", "segpos", "pos"}) {
        SCOPED_TRACE(task);
        const std::string input = std::string(task) == "pos" ? "zh-seg.txt" : "zh.txt";
        ASSERT_EQ(Run(task, input, nullptr).status, 0);
        const std::string plain = Output();
        // out.txt still holds the plain output from the run before, so the comparison below means
        // something only together with this status check.
        EXPECT_EQ(Run(task, input, &empty).status, 0);
        EXPECT_EQ(Output(), plain);
        EXPECT_EQ(Run(task, input, &comments).status, 0);
        EXPECT_EQ(Output(), plain);
    }
}

TEST_F(UserDictionaryCommand, ThreadsAndUtf8ShareTheWords) {
    std::string many;
    std::string expected;
    // The expected split is the same for each line, so one line handled without the dictionary
    // word would show up in the comparison.
    for (int i = 0; i < 300; ++i) {
        many += kSentence;
        expected += kGbWo + " " + kGbZhong + " " + kGbGuo + kGbRen + " " + kGbMin + " \n";
    }
    WriteFile(_dir + "/many.txt", many);
    const std::string words = kGbGuo + kGbRen + "\n";
    const ProcessResult threaded = Run("seg", "many.txt", &words, {"-j", "4"});
    EXPECT_EQ(threaded.status, 0) << threaded.err;
    EXPECT_EQ(Output(), expected);

    // Input and dictionary are UTF-8 here while the model files stay GB-encoded, so the shared
    // word has to match across encodings and the output has to come back as UTF-8.
    WriteFile(_dir + "/zh.utf8", kUtf8Wo + "\xE4\xB8\xAD" + kUtf8Guoren + "\xE6\xB0\x91\n");
    const std::string utf8Words = kUtf8Guoren + "\n";
    const ProcessResult utf8 = Run("seg", "zh.utf8", &utf8Words, {"-e", "utf8"});
    EXPECT_EQ(utf8.status, 0) << utf8.err;
    EXPECT_EQ(Output(), kUtf8Wo + " \xE4\xB8\xAD " + kUtf8Guoren + " \xE6\xB0\x91 \n");
}

TEST_F(UserDictionaryCommand, BadEntriesNameTheirLineAndStopBeforeAnyOutput) {
    struct Case {
        const char* name;
        std::string task;
        std::string words;
        std::vector<std::string> more;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"unknown tag", "segpos", kGbWo + "\n# tagged\n" + kGbZhongguo + " xx\n", {}, "words.txt:3: the POS model has no tag xx"},
        {"unknown tag, pos", "pos", kGbWo + " q\n", {}, "words.txt:1: the POS model has no tag q"},
        {"three fields", "seg", kGbWo + " r\n" + kGbZhongguo + " ns n\n", {},
         "words.txt:2: more than two fields (a word and an optional POS tag)"},
        {"not GBK", "seg", "\n\xFF\xFE\n", {}, "words.txt:2: not GBK text"},
        {"a character GBK lacks", "seg", kUtf8Wo + "\n\xF0\x9F\x98\x80\n", {"-e", "utf8"},
         "words.txt:2: a character that GBK lacks in \xF0\x9F\x98\x80"},
        {"not UTF-8", "segpos", "\xE6\x88\n", {"-e", "utf8"}, "words.txt:1: not UTF-8 text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessResult result = Run(c.task, c.task == "pos" ? "zh-seg.txt" : "zh.txt", &c.words, c.more);
        EXPECT_EQ(result.status, 255);
        const std::string tail = "User dictionary error: " + c.message + "\n";
        // Stops before the subtraction below, which would wrap round in size_t for a shorter err
        // and make substr throw. Just the tail is compared, so other text may come first.
        ASSERT_GE(result.err.size(), tail.size()) << result.err;
        EXPECT_EQ(result.err.substr(result.err.size() - tail.size()), tail) << result.err;
        EXPECT_EQ(result.out, "");
        EXPECT_FALSE(HasOutput());
    }
}

TEST_F(UserDictionaryCommand, UnreadableFilesAndEnglishTasksFail) {
    fs::create_directory(_dir + "/folder");
    // These call RunTarnel directly because Run can only name the words.txt it has just written.
    // In the last case zh.txt does exist, so it is the task that gets refused.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"-i", "zh.txt", "-o", "out.txt", "-u", "missing.txt"}, "User dictionary error: missing.txt: cannot be opened\n"},
        {{"-i", "zh.txt", "-o", "out.txt", "-u", "folder"}, "User dictionary error: folder: cannot be read\n"},
        {{"-i", "zh.txt", "-o", "out.txt", "-t", "tok", "-u", "zh.txt"},
         "A user dictionary (-u) serves only seg, segpos and pos.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        const ProcessResult result = RunTarnel(_dir, c.first);
        EXPECT_EQ(result.status, 255);
        ASSERT_GE(result.err.size(), c.second.size()) << result.err;
        EXPECT_EQ(result.err.substr(result.err.size() - c.second.size()), c.second);
        EXPECT_FALSE(HasOutput());
    }
}

// The tiny models take no lexicon features: a good lexicon changes nothing,
// a bad one stops the run as a bad dictionary does.
TEST_F(UserDictionaryCommand, LexiconsChangeNothingWithoutLexiconFeaturesAndBadOnesFail) {
    // Both entries cross the models' word boundaries, so they would change the split if they were
    // taken as dictionary words. One carries a frequency and a tag, the other neither.
    WriteFile(_dir + "/likely.txt", "# likely\n" + kGbGuo + kGbRen + " 900 n\n" + kGbWo + kGbZhong + "\n");
    for (const char* task : {"seg", "segpos", "pos"}) {
        SCOPED_TRACE(task);
        const std::string input = std::string(task) == "pos" ? "zh-seg.txt" : "zh.txt";
        ASSERT_EQ(Run(task, input, nullptr).status, 0);
        const std::string plain = Output();
        const ProcessResult result = Run(task, input, nullptr, {"-l", "likely.txt", "-j", "2"});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(Output(), plain);
    }
    // The successful runs above left out.txt behind; unless it is removed, HasOutput would be true
    // in the failing cases below.
    fs::remove(_dir + "/out.txt");
    // The third line has a tag where the frequency belongs; the blank second line is counted too.
    WriteFile(_dir + "/bad.txt", kGbWo + " 3\n\n" + kGbZhongguo + " ns 3\n");
    WriteFile(_dir + "/four.txt", kGbWo + " 3 r x\n");
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"-l", "bad.txt"}, "User lexicon error: bad.txt:3: a bad frequency ns (digits, at most 18)\n"},
        {{"-l", "four.txt", "-t", "segpos"},
         "User lexicon error: four.txt:1: more than three fields (a word, an optional frequency and an optional POS "
         "tag)\n"},
        {{"-l", "missing.txt"}, "User lexicon error: missing.txt: cannot be opened\n"},
        {{"-l", "likely.txt", "-t", "tok"}, "A user lexicon (-l) serves only seg, segpos and pos.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        std::vector<std::string> args = {"-i", "zh.txt", "-o", "out.txt"};
        args.insert(args.end(), c.first.begin(), c.first.end());
        const ProcessResult result = RunTarnel(_dir, args);
        EXPECT_EQ(result.status, 255);
        ASSERT_GE(result.err.size(), c.second.size()) << result.err;
        EXPECT_EQ(result.err.substr(result.err.size() - c.second.size()), c.second);
        EXPECT_FALSE(HasOutput());
    }
}

}  // namespace
