#ifndef TARNEL_CHINESE_USERWORDREADER_H
#define TARNEL_CHINESE_USERWORDREADER_H

#include <functional>
#include <string>
#include <vector>

#include "chinese/UserWordTrie.h"
#include "model/Lexicon.h"
#include "util/GbkText.h"

namespace tarnel::detail {

// Where and why a user word was refused; line is 0 for a fault outside any
// line (a file that cannot be read, a word added by a call).
struct UserWordFault {
    int line = 0;
    std::string reason;
};

// Reads user words in GBK or UTF-8, in GBK, into a UserWordTrie (words that
// come out whole, each with an optional tag) or a list of Lexicon words
// (likely words, each with an optional frequency and tag), refusing what
// could never match: a word with a character outside the encoding (or one
// GBK lacks), or an ideographic space, which always ends a word.
class UserWordReader {
public:
    explicit UserWordReader(bool utf8);
    UserWordReader(const UserWordReader&) = delete;
    UserWordReader& operator=(const UserWordReader&) = delete;

    // Adds word with tag ("" for none); false with fault.reason set.
    bool Add(const std::string& word, const std::string& tag, int line, UserWordTrie& words, UserWordFault& fault);
    bool Add(const std::string& word, long long frequency, const std::string& tag, int line,
             std::vector<Lexicon::Word>& words, UserWordFault& fault);
    // One entry per line: the word, then optionally white space and a tag.
    // Blank lines and lines starting with '#' are skipped.
    bool ReadFile(const std::string& path, UserWordTrie& words, UserWordFault& fault);
    // As above, with an optional frequency (digits, 1 when not given)
    // between the word and the tag: a second field that starts with a digit
    // is the frequency.
    bool ReadFile(const std::string& path, std::vector<Lexicon::Word>& words, UserWordFault& fault);

private:
    // Takes one entry: GBK word and tag, frequency, line.
    using Take = std::function<void(const std::string&, const std::string&, long long, int)>;

    bool ToGbk(const std::string& text, std::string& gbk, UserWordFault& fault);
    // Checks word and tag, and leaves their GBK forms in _word and _tag.
    bool Convert(const std::string& word, const std::string& tag, int line, UserWordFault& fault);
    bool ReadLines(const std::string& path, bool frequencies, const Take& take, UserWordFault& fault);
    bool ReadLine(const std::string& line, int number, bool frequencies, const Take& take, UserWordFault& fault);
    // Reads the fields past the word into _frequency and tag.
    bool ReadFrequency(int number, std::string& tag, UserWordFault& fault);

    bool _utf8;
    GbkText _codec;
    std::string _word;
    std::string _tag;
    long long _frequency = 1;
    std::vector<std::string> _fields;
};

}  // namespace tarnel::detail

#endif
