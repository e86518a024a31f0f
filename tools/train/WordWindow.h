#ifndef TARNEL_TOOLS_TRAIN_WORDWINDOW_H
#define TARNEL_TOOLS_TRAIN_WORDWINDOW_H

#include <deque>
#include <string>
#include <vector>

namespace Tarnel {

// The taggers' three-word window around words[i]: previous word or "B_0",
// the word, next word or "E_0".
inline void FillWordWindow(const std::vector<std::string>& words, size_t i, std::deque<std::string>& window) {
    window.resize(3);
    window[0] = i == 0 ? std::string("B_0") : words[i - 1];
    window[1] = words[i];
    window[2] = i + 1 == words.size() ? std::string("E_0") : words[i + 1];
}

}  // namespace Tarnel

#endif
