#ifndef TARNEL_TOOLS_TRAIN_CORPUSREADER_H
#define TARNEL_TOOLS_TRAIN_CORPUSREADER_H

#include <cstddef>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace tarnel::detail {

// Reads an annotated corpus: one sentence per line, words separated by blanks.
// In a tagged corpus every token is word/TAG, split at its last "/".
// A line with a malformed token or a zero byte, or one longer than the line
// limit, is reported on standard error and skipped.
class CorpusReader {
public:
    static const size_t kMaxLineBytes = 1 << 20;

    explicit CorpusReader(bool tagged);

    // False with a message when the file cannot be opened.
    bool Open(const std::string& path);
    // The next sentence with at least one word; false at the end of the file.
    // tags stays empty for an untagged corpus.
    bool Next(std::vector<std::string>& words, std::vector<std::string>& tags);

    size_t SkippedLines() const { return _skipped; }

    // Feeds every sentence of every file to sink(words, tags) and reports the
    // number of sentences per file; false when a file cannot be opened.
    static bool ReadAll(const std::vector<std::string>& paths, bool tagged,
                        const std::function<void(const std::vector<std::string>&, const std::vector<std::string>&)>& sink);

    // Splits a word/TAG token at its last "/"; false when either side is empty.
    static bool SplitTagged(const std::string& token, std::string& word, std::string& tag);

private:
    bool ReadLine(std::string& line, bool& tooLong);
    bool SplitLine(const std::string& line, std::vector<std::string>& words, std::vector<std::string>& tags);
    void Report(const std::string& problem);

    bool _tagged;
    std::ifstream _in;
    std::string _path;
    size_t _lineNumber = 0;
    size_t _skipped = 0;
};

}  // namespace tarnel::detail

#endif
