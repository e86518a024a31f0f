#ifndef TARNEL_CHINESE_USERWORDTRIE_H
#define TARNEL_CHINESE_USERWORDTRIE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tarnel::detail {

// Words (in GBK) that a user wants whole in every output, each with an
// optional POS tag name. A trie over the characters finds the occurrences
// of all words in one pass over a sentence. Read-only once filled, so one
// instance serves every thread.
class UserWordTrie {
public:
    struct Entry {
        std::string word;
        // Index into TagNames(); -1 for a word without a tag.
        int tag;
        // The line of the file the word came from; 0 for a word added by a call.
        int line;
    };

    // An occurrence: its first character and its length in characters.
    struct Match {
        size_t begin;
        size_t length;
    };

    UserWordTrie();

    // Adds a word of GBK characters; a word already present takes the new
    // tag (and line). tag "" means none.
    void Add(const std::string& word, const std::string& tag, int line);

    // The leftmost-longest occurrences of the words in chars, in order and
    // without overlaps: from each position the longest word that starts
    // there, the search going on after it.
    void FindMatches(const std::vector<std::string>& chars, std::vector<Match>& matches) const;
    // The lengths in characters of the words that start at chars[begin],
    // shortest first, into lengths.
    void LengthsFrom(const std::vector<std::string>& chars, size_t begin, std::vector<size_t>& lengths) const;
    // The entry of exactly word, or nullptr.
    const Entry* Find(const std::string& word) const;
    // Takes word out; the other entries keep their order.
    void Remove(const std::string& word);

    bool Empty() const { return _entries.empty(); }
    size_t Size() const { return _entries.size(); }
    const std::vector<Entry>& Entries() const { return _entries; }
    // The distinct tag names, in the order first met.
    const std::vector<std::string>& TagNames() const { return _tagNames; }

private:
    static constexpr int kNone = -1;

    // An edge of the trie in the open-addressing table; child kNone marks
    // a free place.
    struct Edge {
        uint64_t key;
        int child;
    };

    int Child(int node, int slot) const;
    int AddChild(int node, int slot);
    size_t EdgePlace(uint64_t key) const;
    void GrowEdges();
    int TagIndex(const std::string& tag);
    int NodeOf(const std::string& word) const;
    static uint64_t EdgeKey(int node, int slot);

    // Node 0 is the root; its children sit in a table by character slot,
    // the rest in the edge table (a power of two in size, at most half full).
    std::vector<int> _rootChildren;
    std::vector<Edge> _edges;
    size_t _edgeCount = 0;
    // The entry that ends at each node, or kNone.
    std::vector<int> _nodeEntry;
    std::vector<Entry> _entries;
    std::vector<std::string> _tagNames;
};

}  // namespace tarnel::detail

#endif
