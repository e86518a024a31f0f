/*
 * Reads the tokenizer's arguments as names with values and stops at the first pair it does not
 * accept; options set before that keep their new values.
 */
#include "TokenizerOptions.h"

namespace tarnel::sqlite {

bool TokenizerOptions::Parse(const char* const* arguments, int count, std::string& reason) {
    for (int i = 0; i < count; ++i) {
        std::string name = arguments[i];
        std::string value;
        const size_t equals = name.find('=');
        if (equals != std::string::npos) {
            // Only the first = splits: models=/a=b gives the directory /a=b.
            value = name.substr(equals + 1);
            name.resize(equals);
        } else if (i + 1 < count) {
            // The value's argument is skipped by the loop. A name that comes last keeps an empty
            // value, which no branch below accepts.
            value = arguments[++i];
        }
        if (name == "mode" && (value == "search" || value == "word")) {
            documents = value == "search" ? tarnel::Granularity::Search : tarnel::Granularity::Word;
        } else if (name == "models" && !value.empty()) {
            models = value;
        } else if (name == "remove_diacritics" && (value == "0" || value == "1" || value == "2")) {
            terms.removeDiacritics = value != "0";
        } else {
            reason = "tarnel tokenizer: unknown argument " + name + (value.empty() ? "" : " " + value) +
                     " (use mode search|word, models DIR, remove_diacritics 0|1|2)";
            return false;
        }
    }
    return true;
}

}  // namespace tarnel::sqlite
