#ifndef TARNEL_MODEL_LEXICON_H
#define TARNEL_MODEL_LEXICON_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "util/HashMix.h"

namespace tarnel::detail {

// A word list as a trie over GBK characters: the open lexicon that the
// models take features from (the model file Lexicon, written by
// tools/lexicon.py), or a user's list of likely words. Read only once built,
// so one is shared by every thread.
class Lexicon {
public:
    // A word to build from: GBK text, its tag ("" for none) and frequency.
    struct Word {
        std::string text;
        std::string tag;
        long long frequency;
    };
    // What a node says of the word that ends there.
    struct Entry {
        bool word;
        // Index into Tags(), or -1 for a word without tag.
        int tag;
        // floor(log2(frequency)), at most 15; 0 for a frequency below 2.
        int frequencyBucket;
    };
    static constexpr uint32_t kRoot = 0;
    static constexpr uint32_t kNone = UINT32_MAX;

    // Reads the file at path. A fault throws a FormatError naming the file
    // and offset; a file that cannot be opened names only the file.
    void Load(const std::string& path);
    // Builds from words (words of fewer than two characters are left out; a
    // word given twice keeps its highest frequency and its first tag).
    // Throws std::length_error past 8,388,608 trie nodes.
    void Build(const std::vector<Word>& words);
    // The file Load reads; throws a WriteError when it cannot be written.
    void Write(const std::string& path) const;
    // Every word, in the order of their codes (a word's frequency is the
    // lowest of its bucket).
    std::vector<Word> Words() const;

    // The code of a character of the engine's text (an ASCII byte or two
    // GBK bytes), or -1 for one that no word holds (a stand-in).
    static int CodeOf(const std::string& ch);
    // The child of node by the character code, or kNone.
    uint32_t Child(uint32_t node, int code) const {
        if (node == kRoot) return RootChild(code);
        bool word = false;
        return Finish(Start(node, code), word);
    }
    uint32_t RootChild(int code) const {
        return code < 0 || _rootChildren.empty() ? kNone : _rootChildren[static_cast<size_t>(code)] - 1;
    }
    // A child lookup in two steps, so that a caller can start many before
    // it waits for the first: Start (not for the root) fetches the slot,
    // Finish gives the child or kNone and whether a word ends there.
    struct Probe {
        uint64_t key;
        uint64_t slot;
    };
    Probe Start(uint32_t node, int code) const {
        const uint64_t key = code < 0 ? 0 : static_cast<uint64_t>(node) << 16 | static_cast<uint64_t>(code);
        const uint64_t slot = HashMix(key) & _childMask;
        __builtin_prefetch(_children.data() + slot);
        return Probe{key, slot};
    }
    uint32_t Finish(const Probe& probe, bool& word) const {
        if (probe.key == 0) return kNone;
        for (uint64_t slot = probe.slot;; slot = (slot + 1) & _childMask) {
            const uint64_t entry = _children[slot];
            if (entry == 0) return kNone;
            if (entry >> kKeyShift == probe.key) {
                word = (entry & kWordFlag) != 0;
                return static_cast<uint32_t>(entry & kChildMask);
            }
        }
    }
    // Whether a word ends at node.
    bool IsWord(uint32_t node) const { return (_keys[node] & kWordBit) != 0; }
    Entry At(uint32_t node) const;
    // The entry of a whole GBK word (word false when it is none).
    Entry Find(const std::string& gbk) const;
    const std::vector<std::string>& Tags() const { return _tags; }
    bool Empty() const { return _keys.size() <= 1; }
    size_t NodeCount() const { return _keys.size(); }

private:
    static constexpr uint8_t kNotWord = 0;
    static constexpr uint8_t kNoTag = 255;
    static constexpr uint32_t kWordBit = 1u << 16;
    // A child table entry: the key (parent << 16 | code), a word flag and
    // the child, in 39, 1 and 24 bits.
    static constexpr int kKeyShift = 25;
    static constexpr uint64_t kWordFlag = uint64_t(1) << 24;
    static constexpr uint64_t kChildMask = kWordFlag - 1;
    static constexpr uint64_t kMaxNodes = uint64_t(1) << 23;
    // A node as the file holds it.
    struct Node {
        uint16_t code;
        uint8_t tag;
        uint8_t frequency;
        uint32_t count;
    };
    // Lays out nodes (breadth first) for the search.
    void Assign(const std::vector<Node>& nodes);
    Node NodeAt(uint32_t node) const;

    std::vector<std::string> _tags;
    // By node, laid out for the walks of every sentence: its code with
    // kWordBit for a word; where its children start (and, one on, end);
    // its tag and frequency bucket.
    std::vector<uint32_t> _keys;
    std::vector<uint32_t> _firsts;
    std::vector<uint8_t> _tagIds;
    std::vector<uint8_t> _frequencies;
    // By code: the root's child + 1, 0 for none.
    std::vector<uint32_t> _rootChildren;
    // Every other node's children, by key, open addressing (0: empty): one
    // probe where a binary search over a character's thousands of
    // continuations waits on memory many times.
    std::vector<uint64_t> _children;
    uint64_t _childMask = 0;
};

}  // namespace tarnel::detail

#endif
