#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/WordCache.h"

namespace tarnel::detail {
namespace {

// A cache of one slot, so that every other word displaces the one before;
// the fill records each word it works out.
struct Counted {
    std::vector<std::string> fills;
    std::string Get(WordCache<std::string>& cache, const std::string& word) {
        return cache.Get(word, [this](const std::string& w, std::string& info) {
            fills.push_back(w);
            info = "info of " + w;
        });
    }
};

TEST(WordCache, FillsEachWordOnceWhileItHoldsItsSlot) {
    WordCache<std::string> cache(1);
    Counted counted;
    // The empty word is a word like any other, not a slot never filled.
    for (const char* word : {"", "", "中国", "中国", "", "人民"}) {
        EXPECT_EQ("info of " + std::string(word), counted.Get(cache, word)) << word;
    }
    EXPECT_EQ((std::vector<std::string>{"", "中国", "", "人民"}), counted.fills);
}

TEST(WordCache, ClearForgetsEveryWord) {
    WordCache<std::string> cache(8);
    Counted counted;
    counted.Get(cache, "a");
    counted.Get(cache, "a");
    cache.Clear();
    counted.Get(cache, "a");
    EXPECT_EQ((std::vector<std::string>{"a", "a"}), counted.fills);
}

}  // namespace
}  // namespace tarnel::detail
