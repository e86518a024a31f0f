#ifndef TARNEL_TESTS_ROBUST_TEXTORACLE_H
#define TARNEL_TESTS_ROBUST_TEXTORACLE_H

#include <string>
#include <vector>

namespace tarnel::detail {

// What the analysers must have kept of their input, computed independently
// of them. Each check returns "" when the output is consistent, else a
// one-line description of the first problem.
class TextOracle {
public:
    // Strips " \t\r\n" at both ends.
    static std::string Trimmed(const std::string& text);
    // The words of text between white space and zero bytes.
    static std::vector<std::string> Words(const std::string& text);

    // Segmentation keeps every byte of the trimmed line in order, except
    // white space, zero bytes and full-width spaces, and ends every word
    // with one space.
    static std::string CheckSegmented(const std::string& input, const std::string& output);
    // Tokenizing keeps every byte but white space and zero bytes, in order.
    static std::string CheckTokenized(const std::string& input, const std::string& output);
    // output is word + "/" + tag + " " for every word, each tag one of tags.
    static std::string CheckTagged(const std::vector<std::string>& words, const std::string& output,
                                   const std::vector<std::string>& tags);
};

}  // namespace tarnel::detail

#endif
