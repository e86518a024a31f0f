/*
 * Converts between bracketed word and tag lists and separate entity spans. ReadBrackets removes
 * the marks in place while it collects the spans, and EntityLine writes them back. A span's end is
 * one past its last word.
 */
#include "EntityLine.h"

namespace tarnel::detail {

void ReadBrackets(std::vector<std::string>& words, std::vector<std::string>& tags,
                  const std::function<std::string(const std::string&)>& typeOf, std::vector<WordEntity>& entities) {
    entities.clear();
    bool open = false;
    size_t start = 0;
    for (size_t k = 0; k < words.size(); ++k) {
        // A later opening simply overwrites start, so the earlier bracket yields no entity.
        if (words[k].size() > 1 && words[k][0] == '[') {
            words[k].erase(0, 1);
            open = true;
            start = k;
        }
        // For the tag "nr]PER" close is 2: typeOf receives "PER" and the tag is cut to "nr". The
        // cut is made even when no entity is added.
        const size_t close = tags[k].find(']');
        if (close == std::string::npos) continue;
        const std::string type = typeOf(tags[k].substr(close + 1));
        tags[k].erase(close);
        // A bracket over words 0 and 1 gives begin 0 and end 2.
        if (open && !type.empty()) entities.push_back(WordEntity{start, k + 1, type});
        open = false;
    }
}

// Entities must be in order and must not overlap, as only the next one is compared with each word.
// tags needs an entry for every word.
std::string EntityLine(const std::vector<std::string>& words, const std::vector<std::string>& tags,
                       const std::vector<WordEntity>& entities) {
    std::string line;
    size_t next = 0;
    for (size_t k = 0; k < words.size(); ++k) {
        const bool opens = next < entities.size() && entities[next].begin == k;
        if (opens) line += '[';
        line.append(words[k]).append(1, '/').append(tags[k]);
        if (next < entities.size() && entities[next].end == k + 1) {
            line.append(1, ']').append(entities[next].type);
            ++next;
        }
        line += ' ';
    }
    return line;
}

}  // namespace tarnel::detail
