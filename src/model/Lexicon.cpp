/*
 * Keeps a word list as a trie over one- and two-byte characters, held in flat arrays numbered
 * breadth first. Load and Build both end in a list of nodes that Assign spreads over the arrays
 * and the child tables; Find, At, Words and Write only read these. The numbering is the central
 * rule: a node's children lie side by side, sorted by code, and the groups follow the order of
 * their parents, so a running index is enough to find each group. Build produces that order, Write
 * keeps it and Load checks it.
 */
#include "model/Lexicon.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "util/BinaryReader.h"
#include "util/BinaryWriter.h"
#include "util/FormatError.h"

namespace tarnel::detail {

namespace {

const char kMagic[] = "tarnel-lexicon 1\n";
const size_t kMagicLength = sizeof(kMagic) - 1;
// Code in two bytes, tag, frequency bucket and child count in two bytes, with the low byte first.
const size_t kNodeBytes = 6;
const int32_t kMaxTagLength = 64;
const int kMaxFrequencyBucket = 15;
const size_t kCodes = 1 << 16;

// The whole part of the base-2 logarithm, capped at 15: 5 passes 2 and 4 but not 8 and gives 2,
// while 0 and 1 both give 0.
int FrequencyBucket(long long frequency) {
    int bucket = 0;
    while (bucket < kMaxFrequencyBucket && frequency >= (2LL << bucket)) ++bucket;
    return bucket;
}

// The byte count of the character at gbk[pos], as the engine splits its text.
size_t CharacterWidth(const std::string& gbk, size_t pos) {
    // A high byte at the very end has no trail byte and counts as one byte; CodeOf then refuses
    // it, so the word has no codes.
    return static_cast<unsigned char>(gbk[pos]) < 0x80 || pos + 1 == gbk.size() ? 1 : 2;
}

// A word's codes, or false when a character has none.
bool CodesOf(const std::string& gbk, std::vector<int>& codes) {
    codes.clear();
    for (size_t pos = 0; pos < gbk.size();) {
        const size_t length = CharacterWidth(gbk, pos);
        const int code = Lexicon::CodeOf(gbk.substr(pos, length));
        if (code < 0) return false;
        codes.push_back(code);
        pos += length;
    }
    return true;
}

}  // namespace

// Single bytes give 1 to 0x7F and pairs give 0x8100 or more, so the two never collide. Code 0 is
// never given out, which leaves it free to mark the root.
int Lexicon::CodeOf(const std::string& ch) {
    if (ch.size() == 1) {
        const unsigned char c = static_cast<unsigned char>(ch[0]);
        return c > 0 && c < 0x80 ? c : -1;
    }
    if (ch.size() != 2) return -1;
    const int lead = static_cast<unsigned char>(ch[0]);
    const int trail = static_cast<unsigned char>(ch[1]);
    if (lead < 0x81 || lead == 0xFF) return -1;
    return lead << 8 | trail;
}

void Lexicon::Load(const std::string& path) {
    BinaryReader in;
    if (!in.Open(path)) throw FormatError(path, -1, 0, "Cannot open the lexicon " + path + "\n");
    std::string magic;
    in.ReadBytes(kMagicLength, magic, "the lexicon's header");
    if (magic != kMagic) throw FormatError(path, 0, 0, path + ": not a tarnel lexicon\n");
    int32_t tagCount = 0;
    // Each tag takes at least the four bytes of its length, which bounds the count by what the
    // file can hold.
    in.ReadCount(tagCount, 4, "tags");
    if (tagCount >= kNoTag) in.Fail("more than 254 tags");
    std::vector<std::string> tags(static_cast<size_t>(tagCount));
    for (std::string& tag : tags) {
        int32_t length = 0;
        in.ReadLength(length, kMaxTagLength, "a tag");
        in.ReadBytes(static_cast<size_t>(length), tag, "a tag");
    }
    int32_t count = 0;
    in.ReadCount(count, kNodeBytes, "nodes");
    if (count < 1) in.Fail("a lexicon without its root");
    if (static_cast<uint64_t>(count) > kMaxNodes) in.Fail("more nodes than a lexicon can hold");
    const char* bytes = nullptr;
    in.ReadView(static_cast<size_t>(count) * kNodeBytes, bytes, "nodes");
    std::vector<Node> nodes(static_cast<size_t>(count));
    for (size_t i = 0; i < nodes.size(); ++i) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes + i * kNodeBytes);
        nodes[i] = Node{static_cast<uint16_t>(p[0] | p[1] << 8), p[2], p[3], static_cast<uint32_t>(p[4] | p[5] << 8)};
    }
    if (!in.AtEnd()) in.Fail("bytes after the last node");
    // Children follow their parents in order, each group sorted by code.
    size_t next = 1;
    // next is the index where the children of node i must begin. It starts after the root and
    // grows by each node's count, so the file needs no child positions.
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Node& node = nodes[i];
        // Tag numbers in nodes start at 1, so tagCount itself is still valid.
        const bool badTag = node.tag != kNotWord && node.tag != kNoTag && node.tag > tagCount;
        if ((i == 0) != (node.code == 0) || badTag || node.frequency > kMaxFrequencyBucket) {
            throw FormatError(path, -1, 0, path + ": node " + std::to_string(i) + " is not a valid node\n");
        }
        // Children must come after their parent, which rules out cycles. next never exceeds the
        // node count, so the subtraction cannot wrap.
        if (node.count > 0 && (next <= i || node.count > nodes.size() - next)) {
            throw FormatError(path, -1, 0, path + ": node " + std::to_string(i) + " has children out of order\n");
        }
        // Strictly rising codes also rule out two children with the same code.
        for (size_t k = next + 1; k < next + node.count; ++k) {
            if (nodes[k].code <= nodes[k - 1].code) {
                throw FormatError(path, -1, 0, path + ": the children of node " + std::to_string(i) + " are not sorted\n");
            }
        }
        next += node.count;
    }
    if (next != nodes.size()) throw FormatError(path, -1, 0, path + ": nodes without a parent\n");
    // The members change only here, so an exception from the checks above leaves the earlier
    // contents in place.
    _tags = std::move(tags);
    Assign(nodes);
}

// Expects nodes in breadth-first order and rebuilds every array, so nothing of an earlier lexicon
// remains.
void Lexicon::Assign(const std::vector<Node>& nodes) {
    const size_t count = nodes.size();
    _keys.resize(count);
    _firsts.resize(count + 1);
    _tagIds.resize(count);
    _frequencies.resize(count);
    uint32_t next = 1;
    for (size_t i = 0; i < count; ++i) {
        const Node& node = nodes[i];
        // The word bit lies above the 16 bits of the code, so readers of the code mask with
        // 0xFFFF.
        _keys[i] = node.code | (node.tag != kNotWord ? kWordBit : 0);
        // The children of i run from _firsts[i] up to _firsts[i + 1]. For the words AB and AC the
        // nodes are root, A, B, C with counts 1, 2, 0, 0, and _firsts becomes 1, 2, 4, 4, 4.
        _firsts[i] = next;
        _tagIds[i] = node.tag;
        _frequencies[i] = node.frequency;
        next += node.count;
    }
    // The extra entry closes the last node's range, so no reader needs a special case for it.
    _firsts[count] = next;
    _rootChildren.assign(kCodes, 0);
    // The root's children are indexed directly by code. Storing k + 1 leaves 0 to mean no child.
    for (uint32_t k = _firsts[kRoot]; k < _firsts[kRoot + 1]; ++k) _rootChildren[_keys[k] & 0xFFFF] = k + 1;
    size_t slots = 2;
    while (slots < 2 * count) slots *= 2;
    // The size is a power of two, so the mask can replace a division, and at least twice the node
    // count, so free slots remain and probing ends.
    _children.assign(slots, 0);
    _childMask = slots - 1;
    for (uint32_t parent = kRoot + 1; parent < count; ++parent) {
        for (uint32_t k = _firsts[parent]; k < _firsts[parent + 1]; ++k) {
            // Parent and code together identify a child. Parents here start at 1, so the key is
            // never 0 and a filled slot differs from an empty one.
            const uint64_t key = static_cast<uint64_t>(parent) << 16 | (_keys[k] & 0xFFFF);
            uint64_t slot = HashMix(key) & _childMask;
            while (_children[slot] != 0) slot = (slot + 1) & _childMask;
            _children[slot] = key << kKeyShift | ((_keys[k] & kWordBit) != 0 ? kWordFlag : 0) | k;
        }
    }
}

Lexicon::Node Lexicon::NodeAt(uint32_t node) const {
    return Node{static_cast<uint16_t>(_keys[node] & 0xFFFF), _tagIds[node], _frequencies[node],
                _firsts[node + 1] - _firsts[node]};
}

// Builds the trie in two passes, because tag numbers follow the sorted order of all tags kept and
// are known only after the first. Words of fewer than two characters, or with a character that has
// no code, are left out of both.
void Lexicon::Build(const std::vector<Word>& words) {
    // A node of the trie while it is built: its children by code, its entry.
    struct Building {
        std::map<int, size_t> children;
        uint8_t tag = kNotWord;
        long long frequency = 0;
    };
    // The tags of the words kept, numbered in byte order as tools/lexicon.py numbers them.
    std::vector<int> codes;
    std::map<std::string, uint8_t> tagIds;
    for (const Word& word : words) {
        if (!word.tag.empty() && CodesOf(word.text, codes) && codes.size() >= 2) tagIds.emplace(word.tag, kNotWord);
    }
    std::vector<std::string> tags;
    for (auto& entry : tagIds) {
        // Numbers stop short of kNoTag. Tags past the limit keep kNotWord here, and their words
        // are stored below as words without a tag.
        if (tags.size() + 1 >= kNoTag) break;
        tags.push_back(entry.first);
        entry.second = static_cast<uint8_t>(tags.size());
    }
    std::vector<Building> trie(1);
    for (const Word& word : words) {
        if (!CodesOf(word.text, codes) || codes.size() < 2) continue;
        size_t at = 0;
        for (int code : codes) {
            std::map<int, size_t>::iterator it = trie[at].children.find(code);
            if (it == trie[at].children.end()) {
                // trie.size() is the index the new node gets from the next line. Nodes refer to
                // each other by index because the vector may move as it grows.
                it = trie[at].children.emplace(code, trie.size()).first;
                trie.emplace_back();
            }
            at = it->second;
        }
        Building& node = trie[at];
        // When a text occurs twice, the first occurrence decides the tag, even if that is no tag,
        // while the highest frequency wins.
        if (node.tag == kNotWord) {
            const uint8_t tag = word.tag.empty() ? kNotWord : tagIds[word.tag];
            node.tag = tag == kNotWord ? kNoTag : tag;
        }
        node.frequency = std::max(node.frequency, word.frequency);
    }
    // Breadth first: each node with the code its parent holds it by.
    std::vector<Node> nodes;
    std::vector<std::pair<size_t, int>> order(1, std::make_pair(size_t(0), 0));
    for (size_t head = 0; head < order.size(); ++head) {
        const Building& node = trie[order[head].first];
        const uint8_t bucket = static_cast<uint8_t>(node.tag == kNotWord ? 0 : FrequencyBucket(node.frequency));
        nodes.push_back(Node{static_cast<uint16_t>(order[head].second), node.tag, bucket,
                             static_cast<uint32_t>(node.children.size())});
        // The map yields children by rising code, and appending them as one run gives the grouping
        // that Assign and Load depend on.
        for (const auto& child : node.children) order.emplace_back(child.second, child.first);
    }
    // Checked before the members are touched, so a list that is too large leaves the lexicon
    // unchanged.
    if (nodes.size() > kMaxNodes) throw std::length_error("a lexicon of more than 8,388,608 trie nodes");
    _tags = std::move(tags);
    Assign(nodes);
}

void Lexicon::Write(const std::string& path) const {
    BinaryWriter out;
    out.Create(path);
    // The explicit length leaves out the terminator, matching what Load reads.
    out.WriteBytes(std::string(kMagic, kMagicLength));
    out.WriteInt32(static_cast<int32_t>(_tags.size()));
    for (const std::string& tag : _tags) {
        out.WriteInt32(static_cast<int32_t>(tag.size()));
        out.WriteBytes(tag);
    }
    out.WriteInt32(static_cast<int32_t>(_keys.size()));
    std::string bytes;
    bytes.reserve(_keys.size() * kNodeBytes);
    for (uint32_t i = 0; i < _keys.size(); ++i) {
        const Node node = NodeAt(i);
        // The count fits two bytes, since siblings have distinct 16-bit codes and none of them is
        // 0.
        const char field[kNodeBytes] = {static_cast<char>(node.code & 0xFF), static_cast<char>(node.code >> 8),
                                        static_cast<char>(node.tag),         static_cast<char>(node.frequency),
                                        static_cast<char>(node.count & 0xFF), static_cast<char>(node.count >> 8)};
        bytes.append(field, kNodeBytes);
    }
    out.WriteBytes(bytes);
    out.Finish();
}

std::vector<Lexicon::Word> Lexicon::Words() const {
    std::vector<Word> words;
    if (_keys.empty()) return words;
    // Depth first, a node's text built as the path to it.
    std::vector<std::pair<uint32_t, std::string>> stack(1, std::make_pair(kRoot, std::string()));
    while (!stack.empty()) {
        // A copy, since pop_back destroys the element and the pushes below may move the stack.
        const std::pair<uint32_t, std::string> top = stack.back();
        stack.pop_back();
        const Node node = NodeAt(top.first);
        if (node.tag != kNotWord) {
            // Only the bucket is kept, so a frequency of 5 comes back as 4 and 0 comes back as 1.
            // Building again from these words gives the same buckets.
            words.push_back(Word{top.second, node.tag == kNoTag ? "" : _tags[node.tag - 1u], 1LL << node.frequency});
        }
        // Pushed last to first, so the child with the lowest code is taken next and the words come
        // out in code order.
        for (uint32_t k = _firsts[top.first + 1]; k > _firsts[top.first]; --k) {
            std::string text = top.second;
            const uint32_t code = _keys[k - 1] & 0xFFFF;
            // Undoes CodeOf: only pairs reach 0x100, and their lead byte goes first.
            if (code >= 0x100) text += static_cast<char>(code >> 8);
            text += static_cast<char>(code & 0xFF);
            stack.emplace_back(k - 1, std::move(text));
        }
    }
    return words;
}

Lexicon::Entry Lexicon::At(uint32_t node) const {
    const uint8_t tag = _tagIds[node];
    if (tag == kNotWord) return Entry{false, -1, 0};
    // Nodes number tags from 1 and an Entry from 0, so a stored 3 becomes 2; a word without a tag
    // gets -1.
    return Entry{true, tag == kNoTag ? -1 : tag - 1, _frequencies[node]};
}

Lexicon::Entry Lexicon::Find(const std::string& gbk) const {
    const Entry none{false, -1, 0};
    uint32_t node = kRoot;
    size_t count = 0;
    for (size_t pos = 0; pos < gbk.size(); ++count) {
        const size_t length = CharacterWidth(gbk, pos);
        node = Child(node, CodeOf(gbk.substr(pos, length)));
        if (node == kNone) return none;
        pos += length;
    }
    // Build keeps no word shorter than two characters, so empty and one-character texts are never
    // found. A longer text that is only the start of a word ends on a node that At reports as no
    // word.
    return count < 2 ? none : At(node);
}

}  // namespace tarnel::detail
