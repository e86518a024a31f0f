/*
 * Builds a small lexicon, writes it out and checks three things: lookups after loading, a rebuild
 * from its own word list, and the refusal of damaged files. The tests share one sample, and its
 * written form is also the sound file from which the damaged ones are made. That damage is placed
 * by offset, counting nodes of 6 bytes back from the end of the file, with the root as the first
 * node.
 */
#include "model/Lexicon.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "../support/TempDir.h"
#include "support/GbkOf.h"
#include "support/WholeFile.h"
#include "util/FormatError.h"

namespace tarnel::detail {
namespace {

Lexicon Sample() {
    Lexicon lexicon;
    lexicon.Build({{GbkOf("中国"), "ns", 3000},
                   {GbkOf("中国人"), "n", 10},
                   {GbkOf("人民"), "", 1},
                   {GbkOf("中"), "f", 99},
                   {GbkOf("中国"), "n", 5000},
                   {"AT&T", "nz", 3},
                   {GbkOf("B超"), "n", 3}});
    return lexicon;
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// loaded right after. Binary mode keeps the bytes as given.
void WriteAll(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST(Lexicon, FindsWholeWordsWithTagAndFrequencyAfterARoundTrip) {
    TempDir dir;
    Sample().Write(dir.File("Lexicon"));
    Lexicon lexicon;
    lexicon.Load(dir.File("Lexicon"));
    struct Case {
        std::string word;
        bool found;
        std::string tag;
        int bucket;
    };
    const Case cases[] = {
        {GbkOf("中国"), true, "ns", 12},  // the first tag, the highest frequency (5000)
        {GbkOf("中国人"), true, "n", 3},   {GbkOf("人民"), true, "", 0}, {"AT&T", true, "nz", 1},
        {GbkOf("B超"), true, "n", 1},       {GbkOf("中"), false, "", 0},  // one character: no word
        {GbkOf("中国人民"), false, "", 0}, {GbkOf("国人"), false, "", 0}, {"", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const Lexicon::Entry entry = lexicon.Find(c.word);
        EXPECT_EQ(entry.word, c.found);
        if (!c.found) continue;
        // A negative tag stands for a word without one. It must be tested before the cast, which
        // would turn it into a huge index.
        EXPECT_EQ(entry.tag < 0 ? "" : lexicon.Tags()[static_cast<size_t>(entry.tag)], c.tag);
        // The expected buckets are the whole part of the base-2 logarithm: 10 gives 3, 3 gives 1
        // and 1 gives 0. 5000 lies between 4096 and 8192 and gives 12, where the entry's first
        // frequency, 3000, would give 11.
        EXPECT_EQ(entry.frequencyBucket, c.bucket);
    }
}

TEST(Lexicon, ItsWordsBuildTheSameLexicon) {
    TempDir dir;
    const Lexicon sample = Sample();
    Lexicon again;
    again.Build(sample.Words());
    sample.Write(dir.File("a"));
    again.Write(dir.File("b"));
    // Equal bytes mean that Words gives back enough of the tags and frequencies for Build to reach
    // the same file.
    EXPECT_EQ(ReadWhole(dir.File("a")), ReadWhole(dir.File("b")));
    // Seven entries go in; the one-character word is dropped and the two for the same word become
    // one.
    EXPECT_EQ(sample.Words().size(), 5u);
}

TEST(Lexicon, ABrokenFileNamesItselfAndLoadsNothing) {
    TempDir dir;
    Sample().Write(dir.File("good"));
    const std::string good = ReadWhole(dir.File("good"));
    std::string unsorted = good;
    // The root's first two children (A, B) swapped.
    const size_t nodes = good.size() - 6 * Sample().NodeCount();
    // The root is node 0, so its first two children start 6 and 12 bytes in, and swapping their
    // first bytes puts them out of order.
    std::swap(unsorted[nodes + 6], unsorted[nodes + 12]);
    std::string orphan = good;
    // The root has at least the children A and B, so with a count of one some nodes belong to no
    // parent.
    orphan[nodes + 4] = 1;  // the root claims one child
    std::string badTag = good;
    // Byte 2 of the last node belongs to its tag, and 100 is far more than the few tags of the
    // sample.
    badTag[nodes + 6 * (Sample().NodeCount() - 1) + 2] = 100;
    const std::pair<const char*, std::string> faults[] = {
        {"empty", ""},
        {"not a lexicon", "hello world, not a lexicon file"},
        {"cut in the header", good.substr(0, 10)},
        {"cut in the nodes", good.substr(0, good.size() - 3)},
        {"bytes after the last node", good + "x"},
        {"children not sorted", unsorted},
        {"nodes without a parent", orphan},
        {"a tag outside the table", badTag},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.first);
        WriteAll(dir.File("bad"), fault.second);
        Lexicon lexicon;
        try {
            lexicon.Load(dir.File("bad"));
            // Reached only when Load does not throw. The failure is recorded and the remaining
            // faults are still tried.
            ADD_FAILURE() << "loaded";
        } catch (const FormatError& error) {
            EXPECT_EQ(error.File(), dir.File("bad"));
            EXPECT_NE(std::string(error.what()).find(dir.File("bad")), std::string::npos) << error.what();
        }
        // A fault late in the file, such as the bad tag in the last node, must not leave the
        // earlier nodes in the lexicon.
        EXPECT_TRUE(lexicon.Empty());
    }
    Lexicon missing;
    EXPECT_THROW(missing.Load(dir.File("none")), FormatError);
}

}  // namespace
}  // namespace tarnel::detail
