#ifndef TARNEL_ENGLISH_ENGLEXICON_H
#define TARNEL_ENGLISH_ENGLEXICON_H

#include <string>
#include <unordered_map>

namespace tarnel::detail {

// The English tagger's lexicon: for a lower-cased word, its classes in
// WordNet (n, v, a, r for the lemmas, ns, vs, ved, ving, ar, as for their
// inflected forms) and the tags that other tagged corpora give it, each a
// "+"-joined list or "-". Complete when built and only read after.
class EngLexicon {
public:
    struct Entry {
        std::string classes;
        std::string tags;
    };

    // Reads a count line and then that many "word classes tags" lines; a
    // fault throws a FormatError.
    explicit EngLexicon(const std::string& path);

    // The entry of a lower-cased word; nullptr for a word it lacks.
    const Entry* Find(const std::string& lowered) const;

private:
    std::unordered_map<std::string, Entry> _entries;
};

}  // namespace tarnel::detail

#endif
