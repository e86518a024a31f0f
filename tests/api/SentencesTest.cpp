/*
 * Checks where SplitSentences cuts a text and which offsets it gives back. Split is the helper for
 * the cases: it cuts each sentence out of the text by its byte offsets, checks their order and
 * joins the pieces, so a wrong offset shows up as a wrong string. The character offsets are
 * checked directly on the returned spans. The tests share one set of Chinese models, and the last
 * one loads a smaller set to show what the splitter does without its English list.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "support/GbkOf.h"
#include "support/TempDir.h"
#include "tarnel/tarnel.h"

namespace {

const std::string kData = std::string(TARNEL_SOURCE_DIR) + "/data/";

// The static pointer is filled on the first call only; later calls hand out another owner of the
// same models, so the tests don't load them again.
std::shared_ptr<const tarnel::ModelSet> Chinese() {
    static std::shared_ptr<const tarnel::ModelSet> models = tarnel::ModelSet::Load(kData, tarnel::ModelParts::Chinese());
    return models;
}

// The sentences joined by " | ", each checked against its offsets.
std::string Split(const tarnel::ModelSet& models, const std::string& text,
                  tarnel::Encoding encoding = tarnel::Encoding::Utf8) {
    std::string joined;
    size_t previous = 0;
    for (const tarnel::SentenceSpan& sentence : tarnel::SplitSentences(models, text, encoding)) {
        // A gap between sentences is allowed, since white space there belongs to neither, but an
        // overlap or an empty sentence is not.
        EXPECT_LE(previous, sentence.begin) << text;
        EXPECT_LT(sentence.begin, sentence.end) << text;
        EXPECT_LE(sentence.end, text.size()) << text;
        previous = sentence.end;
        joined += (joined.empty() ? "" : " | ") + text.substr(sentence.begin, sentence.end - sentence.begin);
    }
    return joined;
}

TEST(Sentences, SplitAtTheEndsAndKeepTheExceptionsWhole) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"", ""},
        {" \n\n　", ""},
        {"我来了。你呢？他走了！", "我来了。 | 你呢？ | 他走了！"},
        {"真的吗?!好的.", "真的吗?! | 好的."},
        {"他笑了……然后走了。", "他笑了…… | 然后走了。"},
        {"第一行\n第二行\r\n第三行", "第一行 | 第二行 | 第三行"},
        {"一个没有标点的文件", "一个没有标点的文件"},
        {"圆周率约为3.14，不是3。", "圆周率约为3.14，不是3。"},
        {"见 http://example.com/a.html?x=1 。再见", "见 http://example.com/a.html?x=1 。 | 再见"},
        {"访问www.example.com.cn看看。好", "访问www.example.com.cn看看。 | 好"},
        {"Dr. Smith met Mr. Lee in the U.S. today. They talked.", "Dr. Smith met Mr. Lee in the U.S. today. | They talked."},
        {"J. R. R. Tolkien wrote it. Read it!", "J. R. R. Tolkien wrote it. | Read it!"},
        {"他说：“今天下雨。明天晴。”然后走了。", "他说：“今天下雨。明天晴。” | 然后走了。"},
        {"“走吧！”，他说。", "“走吧！”，他说。"},
        {"He said \"Stop. Now.\" and left. Fine.", "He said \"Stop. Now.\" and left. | Fine."},
        {"（见附录。）下一句。", "（见附录。） | 下一句。"},
        {"我爱北京。I love Beijing. 你呢？", "我爱北京。 | I love Beijing. | 你呢？"},
        {"他說：「我來了。」她也來了！", "他說：「我來了。」 | 她也來了！"},
        {"version 2.0.1 is out. Yes", "version 2.0.1 is out. | Yes"},
        {"“没有结束的引号。后面还有\n下一行。", "“没有结束的引号。后面还有 | 下一行。"},
    };
    // An unclosed quote shows two rules at once: the 。 inside it does not end the sentence, but
    // the line break does.
    for (const auto& c : cases) EXPECT_EQ(Split(*Chinese(), c.text), c.expected) << c.text;
}

TEST(Sentences, CountCharactersInTheirOwnEncoding) {
    // Counted in characters, 中文。 is 0 to 3, the emoji is the one character 3, the full stop is 7
    // and 好 is 9, with the spaces at 4 and 8.
    const std::string text = "中文。😀 ab. 好";
    const std::vector<tarnel::SentenceSpan> utf8 = tarnel::SplitSentences(*Chinese(), text);
    ASSERT_EQ(utf8.size(), 3u);
    EXPECT_EQ(utf8[1].charBegin, 3u);
    EXPECT_EQ(utf8[1].charEnd, 8u);
    EXPECT_EQ(utf8[2].charBegin, 9u);
    EXPECT_EQ(utf8[2].charEnd, 10u);

    // The offsets here are bytes of the GBK string, so Split has to cut that string and not its
    // UTF-8 form.
    const std::string gbk = tarnel::detail::GbkOf("他说：“下雨。明天晴。”走了。");
    EXPECT_EQ(Split(*Chinese(), gbk, tarnel::Encoding::Gbk),
              tarnel::detail::GbkOf("他说：“下雨。明天晴。”") + " | " + tarnel::detail::GbkOf("走了。"));
}

// A Chinese set without the tokenizer's lists (abbtitle) beside its files.
TEST(Sentences, KnowOnlyInitialsWithoutTheEnglishList) {
    tarnel::detail::TempDir dir("tarnel-sentences");
    for (const char* name : {"binarySource", "binarySegLM", "binarySegModel", "Lexicon"}) {
        // Only these four files are linked, so the list is absent from the directory the models
        // are loaded from.
        ASSERT_EQ(symlink((kData + name).c_str(), dir.File(name).c_str()), 0) << name;
    }
    const std::shared_ptr<const tarnel::ModelSet> bare =
        tarnel::ModelSet::Load(dir.Path() + "/", tarnel::ModelParts::For(tarnel::Task::Seg));
    // Without the list "Dr." ends a sentence, while the single letter of "J." still does not.
    EXPECT_EQ(Split(*bare, "Dr. Who. J. Doe came."), "Dr. | Who. | J. Doe came.");
    EXPECT_EQ(Split(*Chinese(), "Dr. Who. J. Doe came."), "Dr. Who. | J. Doe came.");
}

}  // namespace
