#ifndef TARNEL_TOOLS_TRAIN_WORDWINDOW_H
#define TARNEL_TOOLS_TRAIN_WORDWINDOW_H

#include <deque>
#include <string>
#include <vector>

namespace tarnel::detail {

// The taggers' five-word window around words[i]: two words before, the
// word, two after; "B_0" and "E_0" stand beyond the sentence.
inline void FillWordWindow(const std::vector<std::string>& words, size_t i, std::deque<std::string>& window) {
    window.resize(5);
    for (size_t k = 0; k < 5; ++k) {
        const size_t at = i + k;
        if (at < 2) {
            window[k] = "B_0";
        } else if (at - 2 >= words.size()) {
            window[k] = "E_0";
        } else {
            window[k] = words[at - 2];
        }
    }
}

}  // namespace tarnel::detail

#endif
