#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ChineseFixtures.h"
#include "SegSearchOracle.h"
#include "chinese/ChineseText.h"

using namespace ChineseTest;

namespace {

// Characters of every kind the lattice rules look at: Chinese characters,
// numerals, digits, Latin letters and joiners, parentheses, punctuation and
// blanks.
const std::vector<std::string> kChars = {kZhong, kGuo, kRen, kMin, kAi, kYi,  kWan, kNian, kZhang, kWang, kMing,
                                         kSi,    kOu,  "1",  "2",  "a", "b", ".",  " ",   "(",    ")",   kComma,
                                         ",",    kIdeoSpace};
const char* const kTags[] = {"B", "E", "M", "S"};

// LM token stems: the characters themselves and the class codes that stand
// for digits, numerals and letters; kSi and kOu stay unknown to the LM.
std::vector<std::string> Stems() {
    std::vector<std::string> stems = {"0", "1", "3"};
    for (const std::string& c : kChars) {
        if (c != kSi && c != kOu) stems.push_back(c);
    }
    return stems;
}

double Uniform(std::mt19937& random, double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
}

// Weights for every tag of the current character and for two tags of the
// previous and the next one.
void WriteRandomSegModel(const std::string& path) {
    std::mt19937 random(11);
    std::vector<MeFeature> features;
    for (const std::string& c : kChars) {
        MeFeature current{"2/" + c, {}};
        for (const char* tag : kTags) current.weights.emplace_back(tag, Uniform(random, -2.0, 2.0));
        features.push_back(current);
        for (const char* prefix : {"1/", "3/"}) {
            MeFeature side{prefix + c, {}};
            for (int t = 0; t < 2; ++t) side.weights.emplace_back(kTags[random() % 4], Uniform(random, -1.0, 1.0));
            features.push_back(side);
        }
    }
    WriteMeModel(path, {"B", "E", "M", "S"}, features);
}

// Every tag token of every stem, half of them contexts with a back-off
// weight, and a few hundred bigrams among them and the sentence ends.
void WriteRandomLm(const std::string& path) {
    std::mt19937 random(12);
    std::vector<std::string> tokens;
    for (const std::string& stem : Stems()) {
        for (const char* tag : kTags) tokens.push_back(stem + "/" + tag);
    }
    std::vector<Gram> unigrams = {{-1.5, "<unk>", ""}, {-99, "<s>", "-0.3"}, {-1.0, "</s>", ""}};
    for (const std::string& token : tokens) {
        const std::string bow = random() % 2 ? std::to_string(Uniform(random, -1.0, 0.0)) : "";
        unigrams.push_back({Uniform(random, -3.0, -0.5), token, bow});
    }
    tokens.push_back("<s>");
    tokens.push_back("</s>");
    std::set<std::string> pairs;
    std::vector<Gram> bigrams;
    while (bigrams.size() < 300) {
        const std::string& prev = tokens[random() % (tokens.size() - 1)];
        const std::string& word = tokens[random() % tokens.size()];
        if (word == "<s>" || !pairs.insert(prev + " " + word).second) continue;
        bigrams.push_back({Uniform(random, -2.0, -0.05), prev + " " + word, ""});
    }
    WriteArpa(path, unigrams, bigrams);
}

// Sentences of random characters: short ones, long ones that cross the
// blocks in which the search lists its steps, and short ones of characters
// that the tiny models score nearly alike, so that equally good paths abound.
std::vector<std::string> Sentences() {
    std::mt19937 random(13);
    std::vector<size_t> lengths = {1, 2, 3, 63, 64, 65, 130};
    while (lengths.size() < 100) lengths.push_back(1 + random() % 30);
    std::vector<std::string> sentences;
    for (size_t length : lengths) {
        std::string sentence;
        for (size_t i = 0; i < length; ++i) sentence += kChars[random() % kChars.size()];
        sentences.push_back(sentence);
    }
    const std::vector<std::string> alike = {kWan, kSi, kOu, kNian, kZhong, kGuo};
    while (sentences.size() < 140) {
        std::string sentence;
        for (size_t length = 2 + random() % 12; length > 0; --length) sentence += alike[random() % alike.size()];
        sentences.push_back(sentence);
    }
    return sentences;
}

size_t CountWords(const std::string& segmented) {
    std::istringstream in(segmented);
    size_t count = 0;
    for (std::string word; in >> word;) ++count;
    return count;
}

// The segmenter's bigram search against the general window search. At
// order 3 a window search on a bigram LM scores every step alike, and each
// hypothesis it keeps beyond the bigram search's has the future of one that
// scores at least as well and ranks before it, so the two choose the same
// path even among equally good ones. (At order 4 the beam can drop such
// tied copies in another order.)
TEST(SegmentorBigram, SegmentsAsTheWindowSearch) {
    const struct {
        LoadedSegmenter::ModelWriter model;
        LoadedSegmenter::ModelWriter lm;
    } fixtures[] = {{WriteSegModel, WriteSegLm}, {WriteRandomSegModel, WriteRandomLm}};
    const std::vector<std::string> sentences = Sentences();
    for (const auto& fixture : fixtures) {
        LoadedSegmenter seg(fixture.model, fixture.lm);
        for (double alpha : {0.3, 0.9}) {
            SCOPED_TRACE(alpha);
            tarnel::detail::Segmentor segmentor(seg.score, alpha);
            SegSearchOracle windows(seg.lmPath, seg.score, alpha, 3);
            std::vector<std::string> split;
            size_t chars = 0;
            size_t words = 0;
            for (const std::string& sentence : sentences) {
                const std::string bigram = Segment(segmentor, sentence);
                std::string general = "unset";
                windows.Segment(segmentor, sentence, general);
                EXPECT_EQ(bigram, general) << sentence;
                tarnel::detail::SplitCharacters(sentence, split);
                chars += split.size();
                words += CountWords(bigram);
            }
            // Neither every character a word nor every sentence one word.
            EXPECT_LT(words, chars);
            EXPECT_GT(words, 2 * sentences.size());
        }
    }
}

}  // namespace
