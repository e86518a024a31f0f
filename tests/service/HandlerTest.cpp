/*
 * Calls RequestHandler::Handle directly, without a network, and compares status, content type and
 * body with fixed answers. The fixture loads the models once and shares one handler among its
 * tests, which change nothing in it; the entity test builds its own, with other model parts. Most
 * tests send a JSON body through Post and bring the reply to a short string or a token count, so
 * that a whole answer fits on one line of a case table. Further tests cover refused requests, the
 * page, the health path and use from several threads.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "RequestHandler.h"
#include "tarnel/tarnel.h"

namespace tarnel::service {
namespace {

// Small limits let the tests exceed them with short strings. kMaxLine has to stay well below
// kMaxBody, so that a line of kMaxLine + 1 bytes still fits in a body and is refused for its own
// length.
const size_t kMaxBody = 4096;
const size_t kMaxLine = 256;

class HandlerTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the models are loaded a single time. The
    // handler is static for that reason: googletest makes a new fixture object for each test.
    static void SetUpTestSuite() {
        _handler = new RequestHandler(tarnel::ModelSet::Load(TARNEL_SOURCE_DIR "/data"), {kMaxBody, kMaxLine});
    }
    static void TearDownTestSuite() {
        // Deleted only after the last test of the suite, since every test of the fixture uses the
        // same pointer.
        delete _handler;
        _handler = nullptr;
    }

    static HttpReply Post(const std::string& body) { return _handler->Handle("POST", "/v1/analyze", body); }

    static RequestHandler* _handler;
};

RequestHandler* HandlerTest::_handler = nullptr;

// "text/tag@start-end" per token, tokens joined by " ", sentences by " | ".
std::string Render(const std::string& body) {
    const nlohmann::json result = nlohmann::json::parse(body);
    std::string out;
    for (const nlohmann::json& sentence : result.at("sentences")) {
        // The separator is written once something stands before it. A filled sentence followed by
        // an empty one therefore ends in " | ", while an empty sentence at the very start leaves
        // no mark.
        if (!out.empty()) out += " | ";
        std::string words;
        for (const nlohmann::json& token : sentence.at("tokens")) {
            if (!words.empty()) words += " ";
            words += token.at("text").get<std::string>();
            if (token.contains("tag")) words += "/" + token.at("tag").get<std::string>();
            // Offsets are part of the string, so a right word at a wrong place fails the
            // comparison as well.
            words += "@" + std::to_string(token.at("start").get<int>()) + "-" + std::to_string(token.at("end").get<int>());
        }
        out += words;
    }
    return out;
}

// One request body with its expected answer in the form that Render gives.
struct GoodCase {
    const char* name;
    std::string body;
    std::string expected;
};

// Offsets count code points and begin at 0 again on each line: 北京大学 is 0-4 although it takes 12
// bytes in UTF-8, and 😀 is 0-1 although it takes four. Spaces between words are counted but belong
// to no token, which is why 北京 in "我 爱  北京" starts at 5.
TEST_F(HandlerTest, AnalysesEveryTaskWithCodePointOffsets) {
    const std::vector<GoodCase> cases = {
        {"segpos text", R"({"task": "segpos", "text": "北京大学的学生在上海工作。"})",
         "北京大学/nt@0-4 的/u@4-5 学生/n@5-7 在/p@7-8 上海/ns@8-10 工作/v@10-12 。/w@12-13"},
        {"seg lines, an empty line kept", R"({"task": "seg", "lines": ["我爱自然语言处理", ""]})",
         "我@0-1 爱@1-2 自然语言@2-6 处理@6-8 | "},
        {"text split at newlines, CR dropped, no line after the last newline",
         R"({"task": "seg", "text": "我爱北京\r\n\n我爱北京\n"})", "我@0-1 爱@1-2 北京@2-4 |  | 我@0-1 爱@1-2 北京@2-4"},
        {"pos of segmented words", R"({"task": "pos", "lines": ["我 爱  北京"]})", "我/r@0-1 爱/v@2-3 北京/ns@5-7"},
        {"tok splits without new bytes", R"({"task": "tok", "text": "I cannot go."})",
         "I@0-1 can@2-5 not@5-8 go@9-11 .@11-12"},
        {"tokpos", R"({"task": "tokpos", "lines": ["Mr. Smith can't go."]})",
         "Mr./NNP@0-3 Smith/NNP@4-9 ca/MD@10-12 n't/RB@12-15 go/VB@16-18 ./.@18-19"},
        {"characters beyond the BMP and without a GBK form count once", R"({"task": "seg", "text": "😀我爱北京"})",
         "😀@0-1 我@1-2 爱@2-3 北京@3-5"},
        {"empty text has no lines", R"({"task": "seg", "text": ""})", ""},
        {"search mode: sub-words before their word", R"({"task": "seg", "mode": "search", "text": "在上海市"})",
         "在@0-1 上海@1-3 上海市@1-4"},
        {"search mode with tags", R"({"task": "segpos", "mode": "search", "lines": ["北京市"]})",
         "北京/ns@0-2 北京市/ns@0-3"},
        {"word mode is the default", R"({"task": "seg", "mode": "word", "text": "在上海市"})", "在@0-1 上海市@1-4"},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.name);
        const HttpReply reply = Post(c.body);
        // Stops here on an error reply, because Render would throw on a body without "sentences".
        ASSERT_EQ(reply.status, 200) << reply.body;
        EXPECT_EQ(reply.contentType, "application/json; charset=utf-8");
        EXPECT_EQ(Render(reply.body), c.expected);
    }
}

// ner and tokner answer with the entities of each sentence, in code points.
TEST(HandlerEntities, EntityTasksGiveAnEntitiesArray) {
    tarnel::ModelParts parts = tarnel::ModelParts::All();
    // Entities are switched on by hand on top of All(), and that is why this test loads its own
    // set rather than using the fixture's handler.
    parts.entities = true;
    RequestHandler handler(tarnel::ModelSet::Load(TARNEL_SOURCE_DIR "/data", parts), {kMaxBody, kMaxLine});
    // An entity may span several tokens and the blanks between them: "Barack Obama" is 0-12, with
    // the space inside. In the first case the leading 😀 moves the first entity to 1-4.
    const struct {
        std::string body;
        std::string entities;
    } cases[] = {
        {R"({"task": "ner", "text": "😀江泽民会见法国外长"})",
         R"([{"text":"江泽民","type":"PER","start":1,"end":4},{"text":"法国","type":"LOC","start":6,"end":8}])"},
        {R"({"task": "tokner", "lines": ["Barack Obama visited Paris."]})",
         R"([{"text":"Barack Obama","type":"PER","start":0,"end":12},{"text":"Paris","type":"LOC","start":21,"end":26}])"},
    };
    for (const auto& c : cases) {
        const HttpReply reply = handler.Handle("POST", "/v1/analyze", c.body);
        ASSERT_EQ(reply.status, 200) << reply.body;
        // Both sides are compared as parsed values, so the order of the keys within an entity does
        // not matter, but the order of the entities does.
        EXPECT_EQ(nlohmann::json::parse(reply.body).at("sentences").at(0).at("entities"), nlohmann::json::parse(c.entities));
    }
}

// One request that must be refused. The message is only a part of the expected error text, so the
// rest of the wording may change without breaking the case.
struct BadCase {
    const char* name;
    const char* method;
    const char* path;
    std::string body;
    int status;
    const char* message;
};

TEST_F(HandlerTest, SearchModeMarksTheSubWords) {
    const HttpReply reply = Post(R"({"task": "seg", "mode": "search", "text": "上海市"})");
    ASSERT_EQ(reply.status, 200) << reply.body;
    const nlohmann::json tokens = nlohmann::json::parse(reply.body).at("sentences").at(0).at("tokens");
    // Has to hold before the tokens are read by index: 上海 comes first as the sub-word, then the
    // whole word 上海市.
    ASSERT_EQ(tokens.size(), 2u);
    // The default of false turns an absent mark into a failed expectation instead of an exception.
    EXPECT_EQ(tokens.at(0).value("subword", false), true);
    // The whole word must not carry the field at all; "subword": false would fail here too.
    EXPECT_FALSE(tokens.at(1).contains("subword"));
}

TEST_F(HandlerTest, WebRulesByDefaultAndNoneOnRequest) {
    // Gives the number of tokens in the first sentence, which is enough to show whether a rule set
    // joined or split the text.
    const auto tokens = [this](const std::string& body) {
        const HttpReply reply = Post(body);
        // An ASSERT cannot be used in a lambda that returns a value, since it leaves the function
        // with a bare return.
        EXPECT_EQ(reply.status, 200) << reply.body;
        return nlohmann::json::parse(reply.body).at("sentences").at(0).at("tokens").size();
    };
    // Without "rules" the number stays one token; with "none" it falls into three. The two English
    // requests below differ in the same way, with three tokens by default and four under "ud".
    EXPECT_EQ(tokens(R"({"task": "seg", "text": "1,234.56"})"), 1u);
    EXPECT_EQ(tokens(R"({"task": "seg", "rules": "none", "text": "1,234.56"})"), 3u);
    EXPECT_EQ(tokens(R"({"task": "tok", "text": "I'm gonna"})"), 3u);
    EXPECT_EQ(tokens(R"({"task": "tok", "rules": "ud", "text": "I'm gonna"})"), 4u);
}

TEST_F(HandlerTest, TraditionalLinesInTheirOwnCharactersByDefault) {
    // Joins the words of the first sentence, each followed by a blank, so that two answers can be
    // compared as one string.
    const auto words = [this](const std::string& body) {
        const HttpReply reply = Post(body);
        EXPECT_EQ(reply.status, 200) << reply.body;
        const nlohmann::json result = nlohmann::json::parse(reply.body);
        std::string text;
        for (const auto& token : result.at("sentences").at(0).at("tokens")) {
            text += token.at("text").get<std::string>() + " ";
        }
        return text;
    };
    // Holds no quote or backslash, so it can be put into the JSON text below without escaping.
    const std::string line = "在圖書館裡準備";
    const std::string converted = words(R"({"task": "seg", "text": ")" + line + R"("})");
    // The blank after 圖書館 shows that a word ends there, and the traditional characters show that
    // the answer keeps the writing of the request.
    EXPECT_NE(converted.find("圖書館 "), std::string::npos) << converted;
    EXPECT_EQ(words(R"({"task": "seg", "script": "hant", "text": ")" + line + R"("})"), converted);
    // Only a difference is asked for here, not a particular split, so the case does not fix what
    // the simplified reading makes of a traditional line.
    EXPECT_NE(words(R"({"task": "seg", "script": "hans", "text": ")" + line + R"("})"), converted);
}

TEST_F(HandlerTest, RejectsBadRequestsWithJsonErrors) {
    const std::vector<BadCase> cases = {
        {"malformed JSON", "POST", "/v1/analyze", R"({"task": "seg", )", 400, "not valid JSON"},
        {"a number out of range", "POST", "/v1/analyze", R"({"task": "seg", "text": "a", "n": 2e1111111111})", 400,
         "number out of range"},
        {"not an object", "POST", "/v1/analyze", R"(["seg", "text"])", 400, "must be a JSON object"},
        {"empty body", "POST", "/v1/analyze", "", 400, "not valid JSON"},
        {"missing task", "POST", "/v1/analyze", R"({"text": "x"})", 400, "missing field \"task\""},
        {"task not a string", "POST", "/v1/analyze", R"({"task": 1, "text": "x"})", 400, "\"task\" must be a string"},
        {"unknown task", "POST", "/v1/analyze", R"({"task": "parse", "text": "x"})", 400, "unknown task"},
        {"no text or lines", "POST", "/v1/analyze", R"({"task": "seg"})", 400, "missing field \"text\" or \"lines\""},
        {"text and lines", "POST", "/v1/analyze", R"({"task": "seg", "text": "a", "lines": []})", 400, "not both"},
        {"text not a string", "POST", "/v1/analyze", R"({"task": "seg", "text": ["a"]})", 400, "\"text\" must be"},
        {"lines not an array", "POST", "/v1/analyze", R"({"task": "seg", "lines": "a"})", 400, "array of strings"},
        {"a line not a string", "POST", "/v1/analyze", R"({"task": "seg", "lines": ["a", null]})", 400,
         "array of strings"},
        {"a line holding a line break", "POST", "/v1/analyze", R"({"task": "seg", "lines": ["a\nb"]})", 400,
         "line 1 holds a line break"},
        {"unknown mode", "POST", "/v1/analyze", R"({"task": "seg", "mode": "fine", "text": "a"})", 400,
         "\"mode\" must be \"word\" or \"search\""},
        {"unknown rules", "POST", "/v1/analyze", R"({"task": "seg", "rules": "html", "text": "a"})", 400,
         "\"rules\" must be \"web\", \"ud\" or \"none\""},
        {"unknown script", "POST", "/v1/analyze", R"({"task": "seg", "script": "hk", "text": "a"})", 400,
         "\"script\" must be \"auto\", \"hans\" or \"hant\""},
        {"search mode of tok", "POST", "/v1/analyze", R"({"task": "tok", "mode": "search", "text": "a"})", 400,
         "serves only the tasks seg and segpos"},
        {"k of seg", "POST", "/v1/analyze", R"({"task": "seg", "k": 3, "text": "a"})", 400,
         "serve only the task keywords"},
        {"a negative k", "POST", "/v1/analyze", R"({"task": "keywords", "k": -1, "text": "a"})", 400,
         "\"k\" must be a whole number of 0 or more"},
        {"a k that is no number", "POST", "/v1/analyze", R"({"task": "keywords", "k": "5", "text": "a"})", 400,
         "\"k\" must be a whole number"},
        {"unknown method", "POST", "/v1/analyze", R"({"task": "keywords", "method": "lda", "text": "a"})", 400,
         "\"method\" must be \"tfidf\" or \"textrank\""},
        {"search mode of keywords", "POST", "/v1/analyze", R"({"task": "keywords", "mode": "search", "text": "a"})",
         400, "serves only the tasks seg and segpos"},
        {"a field naming a directory", "POST", "/v1/analyze", R"({"task": "seg", "text": "a", "data": "/tmp"})", 400,
         "unknown field \"data\""},
        {"a byte that is not UTF-8", "POST", "/v1/analyze", "{\"task\": \"seg\", \"text\": \"\xff\"}", 400,
         "not valid UTF-8"},
        {"an overlong form", "POST", "/v1/analyze", "{\"task\": \"seg\", \"text\": \"\xc0\xaf\"}", 400,
         "not valid UTF-8"},
        {"an encoded surrogate", "POST", "/v1/analyze", "{\"task\": \"seg\", \"text\": \"\xed\xa0\x80\"}", 400,
         "not valid UTF-8"},
        {"an escaped lone surrogate", "POST", "/v1/analyze", R"({"task": "seg", "text": "\ud800"})", 400,
         "not valid JSON"},
        {"a line over the limit", "POST", "/v1/analyze",
         R"({"task": "seg", "lines": ["a", ")" + std::string(kMaxLine + 1, 'x') + "\"]}", 413, "line 2 is longer"},
        {"a body over the limit", "POST", "/v1/analyze",
         R"({"task": "seg", "text": ")" + std::string(kMaxBody, 'x') + "\"}", 413, "body is larger"},
        {"GET on analyze", "GET", "/v1/analyze", "", 405, "takes POST"},
        {"POST on the page", "POST", "/", "{}", 405, "takes GET"},
        {"unknown path", "GET", "/v2/analyze", "", 404, "no such path"},
        {"a model file by path", "GET", "/data/Dict", "", 404, "no such path"},
        {"a path climbing out", "GET", "/../data/Dict", "", 404, "no such path"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Calls the handler itself instead of Post, because the cases vary the method and the path
        // too.
        const HttpReply reply = _handler->Handle(c.method, c.path, c.body);
        EXPECT_EQ(reply.status, c.status) << reply.body;
        EXPECT_EQ(reply.contentType, "application/json; charset=utf-8");
        const nlohmann::json error = nlohmann::json::parse(reply.body);
        // Must hold before the next line, where get<std::string>() would throw on any other type.
        ASSERT_TRUE(error.at("error").is_string()) << reply.body;
        EXPECT_NE(error.at("error").get<std::string>().find(c.message), std::string::npos) << reply.body;
        // The allowed method is named exactly when the status is 405: an empty value there fails,
        // and so does a filled one on any other status.
        EXPECT_EQ(reply.allow.empty(), c.status != 405);
    }
}

// The lines form one text, so offsets run on across them and the line break counts as one. The
// first line has 7 + 8 = 15 code points, the break is number 15, and 北京欢迎你 therefore starts at 16.
// Text without any keyword, such as 的了吗。, still gives its sentence, while empty text gives
// neither.
TEST_F(HandlerTest, GivesKeywordsAndSentencesOfTheLinesAsOneDocument) {
    const struct {
        std::string body;
        std::string keywords;
        std::string sentences;
    } cases[] = {
        {R"({"task": "keywords", "k": 1, "lines": ["城市交通很难。城市交通很重要！", "北京欢迎你"]})",
         "城市交通", "城市交通很难。@0-7 | 城市交通很重要！@7-15 | 北京欢迎你@16-21"},
        {R"({"task": "keywords", "k": 1, "method": "textrank", "text": "城市交通很难。城市交通很重要！"})",
         "城市交通", "城市交通很难。@0-7 | 城市交通很重要！@7-15"},
        {R"({"task": "keywords", "text": ""})", "", ""},
        {R"({"task": "keywords", "text": "的了吗。"})", "", "的了吗。@0-4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const HttpReply reply = Post(c.body);
        ASSERT_EQ(reply.status, 200) << reply.body;
        const nlohmann::json result = nlohmann::json::parse(reply.body);
        std::string keywords;
        // Larger than the weights expected here, so the first keyword passes; from then on each
        // weight may be at most the one before it, which checks the falling order without fixing
        // any value.
        double previous = 1e300;
        for (const nlohmann::json& keyword : result.at("keywords")) {
            keywords += (keywords.empty() ? "" : " ") + keyword.at("text").get<std::string>();
            EXPECT_LE(keyword.at("weight").get<double>(), previous);
            previous = keyword.at("weight").get<double>();
        }
        std::string sentences;
        for (const nlohmann::json& sentence : result.at("sentences")) {
            // Each sentence becomes "text@start-end", the same notation as in Render but without
            // tokens.
            sentences += (sentences.empty() ? "" : " | ") + sentence.at("text").get<std::string>() + "@" +
                         std::to_string(sentence.at("start").get<int>()) + "-" +
                         std::to_string(sentence.at("end").get<int>());
        }
        EXPECT_EQ(keywords, c.keywords);
        EXPECT_EQ(sentences, c.sentences);
    }
}

TEST_F(HandlerTest, ServesThePageAndHealth) {
    const HttpReply page = _handler->Handle("GET", "/", "");
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
    // The two marks stand for a working page: the field for the text and the call to the analysis,
    // whose address is a bare path and so goes to the server that gave the page.
    EXPECT_NE(page.body.find("<textarea id=\"text\""), std::string::npos);
    EXPECT_NE(page.body.find("fetch(\"/v1/analyze\""), std::string::npos);
    // Self-contained: nothing is loaded from another address.
    EXPECT_EQ(page.body.find("http://"), std::string::npos);
    EXPECT_EQ(page.body.find("https://"), std::string::npos);

    // The handler is expected to fill the body for HEAD as well, as the check below reads it.
    const HttpReply health = _handler->Handle("HEAD", "/health", "");
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(nlohmann::json::parse(health.body), nlohmann::json({{"status", "ok"}}));
}

// Each worker borrows its own analyser: answers under concurrency equal the
// answer of one request alone.
TEST_F(HandlerTest, ConcurrentRequestsGetTheSameAnswers) {
    const std::vector<std::string> bodies = {
        R"({"task": "segpos", "text": "北京大学的学生在上海工作。\n我爱自然语言处理"})",
        R"({"task": "tokpos", "text": "Mr. Smith can't go to the U.S. today."})",
        R"({"task": "seg", "lines": ["１２３个ＡＢＣ，北京"]})",
    };
    std::vector<std::string> expected;
    // The answers to compare with are taken one after another, before any thread starts.
    for (const std::string& body : bodies) expected.push_back(Post(body).body);
    const int kThreads = 6;
    const int kRounds = 10;
    // One counter per thread: no two threads write to the same element, so no lock is needed, and
    // the counts are read only after the join.
    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                // Thread and round together choose the body, so threads do not go in step: with
                // three bodies, thread 0 starts with body 0 and thread 1 with body 1, and in round
                // 2 they ask for bodies 2 and 0.
                const size_t which = static_cast<size_t>(t + round) % bodies.size();
                if (Post(bodies[which]).body != expected[which]) ++mismatches[t];
            }
        });
    }
    // Every thread has to be joined before the vector goes: destroying a std::thread that is still
    // joinable ends the program. The threads also use local variables by reference.
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(mismatches[t], 0) << "thread " << t;
}

}  // namespace
}  // namespace tarnel::service
