/*
 * Chooses known texts by position and leading number.
 */
#include "support/KnownTexts.h"

#include <set>

namespace tarnel::detail {

std::vector<bool> KnownEveryOther(const std::vector<std::string>& texts) {
    std::vector<bool> known(texts.size());
    std::set<int> seen;
    // Numbers 7, 7, 7, 9 give true, false, true, true. The insert stands first so that it runs for
    // every text.
    for (size_t i = 0; i < texts.size(); ++i) known[i] = seen.insert(std::stoi(texts[i])).second || i % 2 == 0;
    return known;
}

}  // namespace tarnel::detail
