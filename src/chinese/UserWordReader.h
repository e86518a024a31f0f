#ifndef TARNEL_CHINESE_USERWORDREADER_H
#define TARNEL_CHINESE_USERWORDREADER_H

#include <string>
#include <vector>

#include "chinese/UserWordTrie.h"
#include "util/GbkText.h"

namespace tarnel::detail {

// Where and why a user word was refused; line is 0 for a fault outside any
// line (a file that cannot be read, a word added by a call).
struct UserWordFault {
    int line = 0;
    std::string reason;
};

// Reads user words in GBK or UTF-8 into a UserWordTrie, in GBK, refusing
// what could never match: a word with a character outside the encoding (or
// one GBK lacks), or an ideographic space, which always ends a word.
class UserWordReader {
public:
    explicit UserWordReader(bool utf8);
    UserWordReader(const UserWordReader&) = delete;
    UserWordReader& operator=(const UserWordReader&) = delete;

    // Adds word with tag ("" for none); false with fault.reason set.
    bool Add(const std::string& word, const std::string& tag, int line, UserWordTrie& words, UserWordFault& fault);
    // One entry per line: the word, then optionally white space and a tag.
    // Blank lines and lines starting with '#' are skipped.
    bool ReadFile(const std::string& path, UserWordTrie& words, UserWordFault& fault);

private:
    bool ToGbk(const std::string& text, std::string& gbk, UserWordFault& fault);
    bool ReadLine(const std::string& line, int number, UserWordTrie& words, UserWordFault& fault);

    bool _utf8;
    GbkText _codec;
    std::string _word;
    std::string _tag;
    std::vector<std::string> _fields;
};

}  // namespace tarnel::detail

#endif
