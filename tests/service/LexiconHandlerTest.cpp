/*
 * Shows that a user lexicon given to a handler changes the answers of later requests. A tiny model
 * directory is written first, with a model that splits 鸡鸭 by itself but yields to a lexicon entry.
 * The same request is then sent before and after SetUserLexicon, so the only thing that can join
 * the two characters is the new lexicon. The model texts hold GBK bytes while the request and the
 * lexicon file are UTF-8, and the expected words are in UTF-8 again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "RequestHandler.h"
#include "model/Lexicon.h"
#include "support/TempDir.h"
#include "tarnel/tarnel.h"

namespace tarnel::service {
namespace {

namespace fs = std::filesystem;
using tarnel::detail::Lexicon;
using tarnel::detail::TempDir;

const std::string kGbJi = "\xBC\xA6";  // 鸡
const std::string kGbYa = "\xD1\xBC";  // 鸭

// The stream is a temporary that closes at the end of the statement, so the file is complete
// before the next line opens it.
void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The shipped character classes with a text segmentation model that splits
// 鸡鸭 but follows the lexicon features: a character that begins a
// two-character lexicon word leans to B, one that ends it to E.
std::string WriteLexiconModels(const TempDir& dir) {
    // The slash at the end is needed: file names are appended to this string as they are.
    const std::string data = dir.File("data/");
    fs::create_directories(data);
    fs::copy_file(TARNEL_SOURCE_DIR "/data/binarySource", data + "binarySource");
    WriteFile(data + "binarySegModel", "test model\n4\n2/" + kGbJi + "\n2/" + kGbYa +
                                           "\n13/2\n14/2\n4\nB\nE\nM\nS\n1 3\n1 3\n1 0\n1 1\n4\n3\n3\n6\n6\n");
    WriteFile(data + "binarySegLM", "\\data\\\nngram 1=3\nngram 2=1\n\n\\1-grams:\n-1\t<unk>\n-99\t<s>\t-0.2\n-1\t</s>\n\n"
                                    "\\2-grams:\n-0.1\t<s> </s>\n\n\\end\\\n");
    Lexicon lexicon;
    // Built from no entries, so the directory's own lexicon cannot be what joins 鸡鸭.
    lexicon.Build({});
    lexicon.Write(data + "Lexicon");
    return data;
}

std::string Words(const HttpReply& reply) {
    const nlohmann::json result = nlohmann::json::parse(reply.body);
    std::string words;
    for (const nlohmann::json& token : result.at("sentences").at(0).at("tokens")) {
        words += token.at("text").get<std::string>() + " ";
    }
    return words;
}

TEST(LexiconHandlerTest, TheStartUpLexiconReachesEveryRequest) {
    TempDir dir;
    // The directory holds just the four files written above, so the load is limited to the parts
    // that the segmentation task needs.
    const auto models = tarnel::ModelSet::Load(WriteLexiconModels(dir), tarnel::ModelParts::For(tarnel::Task::Seg));
    const std::string body = R"({"task": "seg", "text": "鸡鸭"})";
    RequestHandler handler(models, {});
    // The answer without a user lexicon comes first; if the model joined the characters by itself,
    // the last check would prove nothing.
    EXPECT_EQ(Words(handler.Handle("POST", "/v1/analyze", body)), "鸡 鸭 ");
    WriteFile(dir.File("likely.txt"), "# likely\n鸡鸭 20\n");
    handler.SetUserLexicon(tarnel::UserLexicon::Load(dir.File("likely.txt"), tarnel::Encoding::Utf8));
    // Repeated to show that the lexicon stays in force and does not serve just the first request
    // after it was set.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Words(handler.Handle("POST", "/v1/analyze", body)), "鸡鸭 ");
}

}  // namespace
}  // namespace tarnel::service
