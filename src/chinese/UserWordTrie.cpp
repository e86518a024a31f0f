/*
 * Keeps words as paths of characters from node 0, with _nodeEntry linking the node where a word
 * ends to its entry. Add grows a path through AddChild, and the searches follow it through Child,
 * stopping at the first missing edge. Stored words get their slots from SlotAt and sentence
 * characters from CharacterSlot, so the two must agree on a character or words that hold it are
 * not found.
 */
#include "chinese/UserWordTrie.h"

#include "chinese/ChineseText.h"
#include "util/HashMix.h"

namespace tarnel::detail {

namespace {

const size_t kFirstEdgeTableSize = 1024;

// One-byte characters take slots 0 to 255 and two-byte ones follow: B0 A1 gives 256 + 176 * 256 +
// 161 = 45473.
int SlotAt(const std::string& text, size_t pos, size_t width) {
    const unsigned char first = static_cast<unsigned char>(text[pos]);
    if (width == 1) return first;
    return 256 + (first << 8) + static_cast<unsigned char>(text[pos + 1]);
}

}  // namespace

// The tables are made by the first word: every Analyzer holds a trie, most
// of them empty, and the root table alone takes a quarter of a megabyte.
UserWordTrie::UserWordTrie() : _nodeEntry(1, kNone) {}

uint64_t UserWordTrie::EdgeKey(int node, int slot) {
    // A slot is at most 65791, below 2^17, so node and slot never share bits: node 3 with slot 65
    // gives 393281.
    return (static_cast<uint64_t>(node) << 17) | static_cast<uint64_t>(slot);
}

// The place of key in the edge table, or the free place where it would go.
size_t UserWordTrie::EdgePlace(uint64_t key) const {
    // The mask works only for a power of two, and the table must not be empty. The probing ends
    // because at least half the places are free.
    const size_t mask = _edges.size() - 1;
    size_t place = static_cast<size_t>(HashMix(key)) & mask;
    while (_edges[place].child != kNone && _edges[place].key != key) place = (place + 1) & mask;
    return place;
}

void UserWordTrie::GrowEdges() {
    std::vector<Edge> old(_edges.size() * 2, Edge{0, kNone});
    // Swapped before the loop, since EdgePlace searches _edges and the places depend on its new
    // size.
    old.swap(_edges);
    for (const Edge& edge : old) {
        if (edge.child != kNone) _edges[EdgePlace(edge.key)] = edge;
    }
}

int UserWordTrie::Child(int node, int slot) const {
    if (node == 0) return _rootChildren.empty() ? kNone : _rootChildren[static_cast<size_t>(slot)];
    // For a missing edge EdgePlace gives a free place, whose child is kNone.
    return _edges.empty() ? kNone : _edges[EdgePlace(EdgeKey(node, slot))].child;
}

int UserWordTrie::AddChild(int node, int slot) {
    const int existing = Child(node, slot);
    if (existing != kNone) return existing;
    const int child = static_cast<int>(_nodeEntry.size());
    _nodeEntry.push_back(kNone);
    if (node == 0) {
        if (_rootChildren.empty()) _rootChildren.assign(kCharacterSlots, kNone);
        _rootChildren[static_cast<size_t>(slot)] = child;
        return child;
    }
    if (_edges.empty()) _edges.assign(kFirstEdgeTableSize, Edge{0, kNone});
    // Grown before the place is sought, as growing moves the edges: 1024 places take 512 edges,
    // and the 513th doubles the table.
    if (2 * (_edgeCount + 1) > _edges.size()) GrowEdges();
    const uint64_t key = EdgeKey(node, slot);
    _edges[EdgePlace(key)] = Edge{key, child};
    ++_edgeCount;
    return child;
}

int UserWordTrie::TagIndex(const std::string& tag) {
    if (tag.empty()) return kNone;
    for (size_t i = 0; i < _tagNames.size(); ++i) {
        if (_tagNames[i] == tag) return static_cast<int>(i);
    }
    // Names are never taken out, so the indexes held by entries stay valid.
    _tagNames.push_back(tag);
    return static_cast<int>(_tagNames.size()) - 1;
}

void UserWordTrie::Add(const std::string& word, const std::string& tag, int line) {
    if (word.empty()) return;
    int node = 0;
    for (size_t pos = 0; pos < word.size();) {
        const size_t width = CharacterWidth(word, pos, word.size());
        node = AddChild(node, SlotAt(word, pos, width));
        pos += width;
    }
    int& entry = _nodeEntry[static_cast<size_t>(node)];
    if (entry == kNone) {
        entry = static_cast<int>(_entries.size());
        _entries.push_back(Entry{word, kNone, line});
    }
    // A word added again keeps its entry and its position; only tag and line change.
    _entries[static_cast<size_t>(entry)].tag = TagIndex(tag);
    _entries[static_cast<size_t>(entry)].line = line;
}

void UserWordTrie::FindMatches(const std::vector<std::string>& chars, std::vector<Match>& matches) const {
    matches.clear();
    const size_t n = chars.size();
    for (size_t i = 0; i < n;) {
        size_t longest = 0;
        int node = 0;
        for (size_t k = i; k < n; ++k) {
            const int slot = CharacterSlot(chars[k]);
            if (slot < 0) break;
            node = Child(node, slot);
            if (node == kNone) break;
            // With AB and ABCD stored, A B C E walks on to C but keeps length 2, and the search
            // resumes at C.
            if (_nodeEntry[static_cast<size_t>(node)] != kNone) longest = k + 1 - i;
        }
        if (longest == 0) {
            ++i;
            continue;
        }
        matches.push_back(Match{i, longest});
        i += longest;
    }
}

void UserWordTrie::LengthsFrom(const std::vector<std::string>& chars, size_t begin,
                               std::vector<size_t>& lengths) const {
    lengths.clear();
    int node = 0;
    for (size_t k = begin; k < chars.size(); ++k) {
        const int slot = CharacterSlot(chars[k]);
        if (slot < 0) break;
        node = Child(node, slot);
        if (node == kNone) break;
        if (_nodeEntry[static_cast<size_t>(node)] != kNone) lengths.push_back(k + 1 - begin);
    }
}

// The node where word ends, or kNone.
int UserWordTrie::NodeOf(const std::string& word) const {
    int node = 0;
    for (size_t pos = 0; pos < word.size() && node != kNone;) {
        const size_t width = CharacterWidth(word, pos, word.size());
        node = Child(node, SlotAt(word, pos, width));
        pos += width;
    }
    return word.empty() ? kNone : node;
}

const UserWordTrie::Entry* UserWordTrie::Find(const std::string& word) const {
    const int node = NodeOf(word);
    if (node == kNone || _nodeEntry[static_cast<size_t>(node)] == kNone) return nullptr;
    // The pointer leads into _entries, so a later Add or Remove can make it invalid.
    return &_entries[static_cast<size_t>(_nodeEntry[static_cast<size_t>(node)])];
}

// Removals are rare (a user taking a word back), so the entries after it
// are renumbered in one pass over the nodes.
void UserWordTrie::Remove(const std::string& word) {
    const int node = NodeOf(word);
    if (node == kNone || _nodeEntry[static_cast<size_t>(node)] == kNone) return;
    const int removed = _nodeEntry[static_cast<size_t>(node)];
    // The node and its edges stay, as longer words may run through them.
    _nodeEntry[static_cast<size_t>(node)] = kNone;
    _entries.erase(_entries.begin() + removed);
    for (int& entry : _nodeEntry) {
        // With entry 2 removed, 3 becomes 2 and 4 becomes 3; kNone is -1 and so never changes.
        if (entry > removed) --entry;
    }
}

}  // namespace tarnel::detail
