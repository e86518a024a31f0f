/*
 * Counts how often each key occurs with each tag and writes the keys frequent enough for a filter,
 * each with its total and its leading tags. Writing leaves the counts unchanged, so the same
 * lexicon can be written again with another filter.
 */
#include "TagLexicon.h"

#include <algorithm>

namespace tarnel::detail {

void TagLexicon::Add(const std::string& key, const std::string& tag) {
    Entry& entry = _keys[key];
    ++entry.total;
    ++entry.tags[tag];
}

std::vector<std::string> TagLexicon::Kept(const Entry& entry, const LexiconFilter& filter) const {
    std::vector<std::pair<std::string, int>> ranked(entry.tags.begin(), entry.tags.end());
    // The map is in name order, so a stable sort by count breaks ties by name.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const std::pair<std::string, int>& a, const std::pair<std::string, int>& b) {
                         return a.second > b.second;
                     });
    std::vector<std::string> kept;
    for (const auto& tag : ranked) {
        const bool full = filter.maxTags > 0 && static_cast<int>(kept.size()) >= filter.maxTags;
        const bool rare = static_cast<double>(tag.second) < filter.minTagShare * entry.total;
        // The commonest tag is kept whatever the limits. Counts only fall from here on, so the
        // first rare tag ends the list: with total 8 and share 0.25, counts 5 and 2 stay and 1
        // goes.
        if (!kept.empty() && (full || rare)) {
            break;
        }
        kept.push_back(tag.first);
    }
    return kept;
}

bool TagLexicon::WriteSection(std::ostream& out, const LexiconFilter& filter) const {
    size_t lines = 0;
    for (const auto& key : _keys) {
        // The number of lines is written before them, so this test must match the one in the loop
        // below.
        lines += key.second.total >= filter.minCount ? 1 : 0;
    }
    out << lines << "\n";
    for (const auto& key : _keys) {
        if (key.second.total < filter.minCount) {
            continue;
        }
        out << key.first << " " << key.second.total;
        for (const std::string& tag : Kept(key.second, filter)) {
            out << " " << tag;
        }
        out << "\n";
    }
    return static_cast<bool>(out);
}

}  // namespace tarnel::detail
