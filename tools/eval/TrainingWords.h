#ifndef TARNEL_TOOLS_EVAL_TRAININGWORDS_H
#define TARNEL_TOOLS_EVAL_TRAININGWORDS_H

#include <string>
#include <unordered_set>

namespace tarnel::detail {

// The words of a training file, segmented or POS-tagged: a file in which
// every token holds a word, "/" and a tag is read as tagged. Words are split
// at the ideographic space, as the scored words are.
class TrainingWords {
public:
    // False, with a message, when the file cannot be opened. utf8: the file
    // is UTF-8, else GBK.
    bool Load(const std::string& path, bool utf8);
    bool Contains(const std::string& word) const { return _words.count(word) != 0; }
    size_t Size() const { return _words.size(); }

private:
    std::unordered_set<std::string> _words;
};

}  // namespace tarnel::detail

#endif
