#ifndef TARNEL_TESTS_SUPPORT_VOCABINDICES_H
#define TARNEL_TESTS_SUPPORT_VOCABINDICES_H

#include <string>
#include <vector>

#include "model/Vocab.h"

namespace tarnel::detail {

// The indices of words in vocab, Vocab::kUnknownIndex for one it lacks: the
// n-gram a model is asked for words by their text.
inline std::vector<int> IndicesOf(const Vocab& vocab, const std::vector<std::string>& words) {
    std::vector<int> indices;
    for (const std::string& word : words) indices.push_back(vocab.Find(word));
    return indices;
}

}  // namespace tarnel::detail

#endif
