#include "model/Lexicon.h"

#include <algorithm>
#include <map>

#include "util/BinaryReader.h"
#include "util/BinaryWriter.h"
#include "util/FormatError.h"

namespace tarnel::detail {

namespace {

const char kMagic[] = "tarnel-lexicon 1\n";
const size_t kMagicLength = sizeof(kMagic) - 1;
const size_t kNodeBytes = 6;
const int32_t kMaxTagLength = 64;
const int kMaxFrequencyBucket = 15;
const size_t kCodes = 1 << 16;

int FrequencyBucket(long long frequency) {
    int bucket = 0;
    while (bucket < kMaxFrequencyBucket && frequency >= (2LL << bucket)) ++bucket;
    return bucket;
}

// A word's codes, or false when a character has none.
bool CodesOf(const std::string& gbk, std::vector<int>& codes) {
    codes.clear();
    for (size_t pos = 0; pos < gbk.size();) {
        const size_t length = static_cast<unsigned char>(gbk[pos]) < 0x80 || pos + 1 == gbk.size() ? 1 : 2;
        const int code = Lexicon::CodeOf(gbk.substr(pos, length));
        if (code < 0) return false;
        codes.push_back(code);
        pos += length;
    }
    return true;
}

}  // namespace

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
    const char* bytes = nullptr;
    in.ReadView(static_cast<size_t>(count) * kNodeBytes, bytes, "nodes");
    std::vector<Node> nodes(static_cast<size_t>(count));
    for (size_t i = 0; i < nodes.size(); ++i) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes + i * kNodeBytes);
        nodes[i] = Node{static_cast<uint16_t>(p[0] | p[1] << 8), p[2], p[3], 0, static_cast<uint32_t>(p[4] | p[5] << 8)};
    }
    if (!in.AtEnd()) in.Fail("bytes after the last node");
    // Children follow their parents in order, each group sorted by code.
    size_t next = 1;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Node& node = nodes[i];
        const bool badTag = node.tag != kNotWord && node.tag != kNoTag && node.tag > tagCount;
        if ((i == 0) != (node.code == 0) || badTag || node.frequency > kMaxFrequencyBucket) {
            throw FormatError(path, -1, 0, path + ": node " + std::to_string(i) + " is not a valid node\n");
        }
        if (node.count > 0 && (next <= i || node.count > nodes.size() - next)) {
            throw FormatError(path, -1, 0, path + ": node " + std::to_string(i) + " has children out of order\n");
        }
        for (size_t k = next + 1; k < next + node.count; ++k) {
            if (nodes[k].code <= nodes[k - 1].code) {
                throw FormatError(path, -1, 0, path + ": the children of node " + std::to_string(i) + " are not sorted\n");
            }
        }
        next += node.count;
    }
    if (next != nodes.size()) throw FormatError(path, -1, 0, path + ": nodes without a parent\n");
    _tags = std::move(tags);
    _nodes = std::move(nodes);
    Link();
}

void Lexicon::Link() {
    uint32_t next = 1;
    for (Node& node : _nodes) {
        node.first = next;
        next += node.count;
    }
    _rootChildren.assign(kCodes, 0);
    const Node& root = _nodes[kRoot];
    for (uint32_t k = root.first; k < root.first + root.count; ++k) _rootChildren[_nodes[k].code] = k + 1;
}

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
                it = trie[at].children.emplace(code, trie.size()).first;
                trie.emplace_back();
            }
            at = it->second;
        }
        Building& node = trie[at];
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
        nodes.push_back(Node{static_cast<uint16_t>(order[head].second), node.tag, bucket, 0,
                             static_cast<uint32_t>(node.children.size())});
        for (const auto& child : node.children) order.emplace_back(child.second, child.first);
    }
    _tags = std::move(tags);
    _nodes = std::move(nodes);
    Link();
}

bool Lexicon::Write(const std::string& path) const {
    BinaryWriter out;
    if (!out.Create(path)) return false;
    out.WriteBytes(std::string(kMagic, kMagicLength));
    out.WriteInt32(static_cast<int32_t>(_tags.size()));
    for (const std::string& tag : _tags) {
        out.WriteInt32(static_cast<int32_t>(tag.size()));
        out.WriteBytes(tag);
    }
    out.WriteInt32(static_cast<int32_t>(_nodes.size()));
    std::string bytes;
    bytes.reserve(_nodes.size() * kNodeBytes);
    for (const Node& node : _nodes) {
        const char field[kNodeBytes] = {static_cast<char>(node.code & 0xFF), static_cast<char>(node.code >> 8),
                                        static_cast<char>(node.tag),         static_cast<char>(node.frequency),
                                        static_cast<char>(node.count & 0xFF), static_cast<char>(node.count >> 8)};
        bytes.append(field, kNodeBytes);
    }
    out.WriteBytes(bytes);
    return out.Finish();
}

std::vector<Lexicon::Word> Lexicon::Words() const {
    std::vector<Word> words;
    if (_nodes.empty()) return words;
    // Depth first, a node's text built as the path to it.
    std::vector<std::pair<uint32_t, std::string>> stack(1, std::make_pair(kRoot, std::string()));
    while (!stack.empty()) {
        const std::pair<uint32_t, std::string> top = stack.back();
        stack.pop_back();
        const Node& node = _nodes[top.first];
        if (node.tag != kNotWord) {
            words.push_back(Word{top.second, node.tag == kNoTag ? "" : _tags[node.tag - 1u], 1LL << node.frequency});
        }
        for (uint32_t k = node.first + node.count; k > node.first; --k) {
            std::string text = top.second;
            const uint16_t code = _nodes[k - 1].code;
            if (code >= 0x100) text += static_cast<char>(code >> 8);
            text += static_cast<char>(code & 0xFF);
            stack.emplace_back(k - 1, std::move(text));
        }
    }
    return words;
}

uint32_t Lexicon::Child(uint32_t node, int code) const {
    if (node == kRoot) {
        return _rootChildren.empty() || code < 0 ? kNone : _rootChildren[static_cast<size_t>(code)] - 1;
    }
    const Node& parent = _nodes[node];
    const Node* begin = _nodes.data() + parent.first;
    const Node* end = begin + parent.count;
    const Node* it = std::lower_bound(begin, end, code, [](const Node& n, int c) { return n.code < c; });
    return it != end && it->code == code ? static_cast<uint32_t>(it - _nodes.data()) : kNone;
}

Lexicon::Entry Lexicon::At(uint32_t node) const {
    const Node& n = _nodes[node];
    if (n.tag == kNotWord) return Entry{false, -1, 0};
    return Entry{true, n.tag == kNoTag ? -1 : n.tag - 1, n.frequency};
}

Lexicon::Entry Lexicon::Find(const std::string& gbk) const {
    const Entry none{false, -1, 0};
    uint32_t node = kRoot;
    size_t count = 0;
    for (size_t pos = 0; pos < gbk.size(); ++count) {
        const size_t length = static_cast<unsigned char>(gbk[pos]) < 0x80 || pos + 1 == gbk.size() ? 1 : 2;
        node = Child(node, CodeOf(gbk.substr(pos, length)));
        if (node == kNone) return none;
        pos += length;
    }
    return count < 2 ? none : At(node);
}

}  // namespace tarnel::detail
