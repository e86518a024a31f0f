#ifndef TARNEL_TOOLS_TRAIN_TAGLEXICON_H
#define TARNEL_TOOLS_TRAIN_TAGLEXICON_H

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace tarnel::detail {

// Which entries and tags a dictionary section keeps.
struct LexiconFilter {
    // Keys seen fewer times are left out.
    int minCount = 1;
    // Tags whose share of a key's observations is below this are left out; the
    // most frequent tag always stays.
    double minTagShare = 0.0;
    // At most this many tags per key; 0: no limit.
    int maxTags = 0;
};

// Tag counts per key, written as one dictionary section: a count line, then
// one line per key: the key, its observation count and its tags, most
// frequent first (ties by name).
class TagLexicon {
public:
    void Add(const std::string& key, const std::string& tag);

    // Keys in byte order; false when the stream failed.
    bool WriteSection(std::ostream& out, const LexiconFilter& filter) const;

    size_t KeyCount() const { return _keys.size(); }

private:
    struct Entry {
        int total = 0;
        std::map<std::string, int> tags;
    };

    // The kept tags of one key, most frequent first.
    std::vector<std::string> Kept(const Entry& entry, const LexiconFilter& filter) const;

    std::map<std::string, Entry> _keys;
};

}  // namespace tarnel::detail

#endif
