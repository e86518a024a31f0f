#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/NameTable.h"

namespace tarnel::detail {
namespace {

const int kAbsent = INT_MIN;

// Names at the edges of the table's forms: empty, inline (up to seven bytes),
// in the arena (eight and more), with NUL and high bytes, and neighbours that
// differ only in length or in their last byte.
std::vector<std::string> EdgeNames() {
    return {"",
            "a",
            std::string("a\0", 2),
            std::string(1, '\0'),
            std::string(7, '\0'),
            std::string(8, '\0'),
            "abcdefg",
            "abcdefgh",
            std::string("abcdefgh\0", 9),
            "abcdefgi",
            "abcdefghi",
            std::string(7, '\xff'),
            std::string(8, '\xff'),
            std::string(16, '\xff'),
            "abcdefghabcdefg",
            "abcdefghabcdefgh",
            std::string(100, 'x') + "\x80"};
}

// Names over a few bytes, often an earlier name again or a prefix of one
// with more bytes after it.
class NameSource {
public:
    explicit NameSource(unsigned seed) : _random(seed) {}

    std::string Next(const std::vector<std::string>& earlier) {
        const size_t kind = Pick(6);
        if (!earlier.empty() && kind == 0) return earlier[Pick(earlier.size())];
        std::string name;
        if (!earlier.empty() && kind <= 2) {
            const std::string& base = earlier[Pick(earlier.size())];
            name = base.substr(0, Pick(base.size() + 1));
        }
        const size_t extra = Pick(kind == 5 ? 24 : 10);
        for (size_t i = 0; i < extra; ++i) name += kBytes[Pick(sizeof(kBytes))];
        return name;
    }

private:
    static constexpr char kBytes[] = {'\0', 'a', 'b', '\x7f', '\x80', '\xff'};

    size_t Pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(_random); }

    std::mt19937 _random;
};

// Every name known to the map and its neighbours (one byte longer, shorter
// or changed) are found with the map's value, or not at all; FindAll agrees.
void ExpectSameAsMap(const NameTable& table, const std::unordered_map<std::string, int>& expected) {
    std::vector<std::string> probes = {"", "zz", std::string(12, 'z')};
    for (const auto& entry : expected) {
        const std::string& name = entry.first;
        probes.push_back(name);
        probes.push_back(name + '\0');
        if (!name.empty()) {
            probes.push_back(name.substr(0, name.size() - 1));
            probes.push_back(name.substr(0, name.size() - 1) + static_cast<char>(name.back() ^ 1));
        }
    }
    std::vector<int> all(probes.size());
    std::vector<uint32_t> hashes;
    table.FindAll(
        probes.size(), [&probes](size_t i) { return NameTable::NameView{probes[i].data(), probes[i].size()}; },
        kAbsent, all.data(), hashes);
    for (size_t i = 0; i < probes.size(); ++i) {
        const auto hit = expected.find(probes[i]);
        const int value = hit == expected.end() ? kAbsent : hit->second;
        ASSERT_EQ(table.Find(probes[i], kAbsent), value) << "probe " << i << " of length " << probes[i].size();
        ASSERT_EQ(all[i], value) << "probe " << i;
    }
    // ForEachName visits every name once, inline and arena ones alike.
    std::unordered_map<std::string, int> visited;
    table.ForEachName([&visited](const char* bytes, size_t length) { ++visited[std::string(bytes, length)]; });
    ASSERT_EQ(visited.size(), expected.size());
    for (const auto& entry : visited) {
        ASSERT_EQ(entry.second, 1) << entry.first;
        ASSERT_EQ(expected.count(entry.first), 1u) << entry.first;
    }
}

// The three ways to insert: both Insert forms, and InsertEntry of an
// entry made earlier.
NameTable::InsertResult InsertBy(size_t way, NameTable& table, const std::string& name, int value,
                                 const NameTable::Entry& made) {
    if (way == 0) return table.Insert(name, value);
    if (way == 1) return table.Insert(name.data(), name.size(), value);
    return table.InsertEntry(made, value);
}

// Names go in the three ways in turn, in runs whose entries are made (and
// their slots fetched) before any of the run is inserted, as a file load
// does; the table starts below its reserved room and reserves more midway.
TEST(NameTable, AgreesWithAMapOnThousandsOfNames) {
    NameTable table;
    table.Reserve(64, 256);
    std::unordered_map<std::string, int> expected;
    ASSERT_NO_FATAL_FAILURE(ExpectSameAsMap(table, expected));

    std::vector<std::string> names = EdgeNames();
    NameSource source(20240611);
    while (names.size() < 4000) names.push_back(source.Next(names));

    const size_t kRun = 5;
    const size_t kWays = 3;
    for (size_t begin = 0; begin < names.size(); begin += kRun) {
        const size_t end = std::min(names.size(), begin + kRun);
        std::vector<NameTable::Entry> entries(end - begin);
        for (size_t i = begin; i < end; ++i) {
            if (i % kWays != 2) continue;
            ASSERT_TRUE(table.MakeEntry(names[i].data(), names[i].size(), entries[i - begin]));
            table.Prefetch(entries[i - begin].hash);
        }
        for (size_t i = begin; i < end; ++i) {
            const int value = static_cast<int>(i) - 2000;
            const bool added = expected.emplace(names[i], value).second;
            ASSERT_EQ(InsertBy(i % kWays, table, names[i], value, entries[i - begin]),
                      added ? NameTable::kAdded : NameTable::kPresent)
                << "name " << i << " of length " << names[i].size();
        }
        if (begin == 2000) table.Reserve(3000, 0);
        if (begin % 500 == 0) {
            ASSERT_NO_FATAL_FAILURE(ExpectSameAsMap(table, expected));
        }
    }
    ASSERT_NO_FATAL_FAILURE(ExpectSameAsMap(table, expected));
}

}  // namespace
}  // namespace tarnel::detail
