#ifndef TARNEL_MODEL_LEXICON_H
#define TARNEL_MODEL_LEXICON_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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
    void Build(const std::vector<Word>& words);
    // The file Load reads; false when it could not be written.
    bool Write(const std::string& path) const;
    // Every word, in the order of their codes (a word's frequency is the
    // lowest of its bucket).
    std::vector<Word> Words() const;

    // The code of a character of the engine's text (an ASCII byte or two
    // GBK bytes), or -1 for one that no word holds (a stand-in).
    static int CodeOf(const std::string& ch);
    // The child of node by the character code, or kNone.
    uint32_t Child(uint32_t node, int code) const;
    Entry At(uint32_t node) const;
    // The entry of a whole GBK word (word false when it is none).
    Entry Find(const std::string& gbk) const;
    const std::vector<std::string>& Tags() const { return _tags; }
    bool Empty() const { return _nodes.size() <= 1; }
    size_t NodeCount() const { return _nodes.size(); }

private:
    static constexpr uint8_t kNotWord = 0;
    static constexpr uint8_t kNoTag = 255;
    struct Node {
        uint16_t code;
        uint8_t tag;
        uint8_t frequency;
        uint32_t first;
        uint32_t count;
    };
    // Fills the child ranges from the counts, and the root's index by code.
    void Link();

    std::vector<std::string> _tags;
    std::vector<Node> _nodes;
    // By code: the root's child + 1, 0 for none.
    std::vector<uint32_t> _rootChildren;
};

}  // namespace tarnel::detail

#endif
