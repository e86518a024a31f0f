#ifndef TARNEL_TOOLS_TRAIN_CORPUSREADER_H
#define TARNEL_TOOLS_TRAIN_CORPUSREADER_H

#include <cstddef>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "util/GbkText.h"

namespace tarnel::detail {

class Arguments;

// How a corpus file is read: UTF-8 when it is valid UTF-8, else GBK; or as named.
enum class CorpusEncoding { Detect, Utf8, Gbk };

struct CorpusFormat {
    // Every token is word/TAG.
    bool tagged = false;
    // The engine reads Chinese in GBK, so a UTF-8 Chinese corpus is converted
    // line by line; English is kept byte for byte, as the engine reads it.
    bool chinese = false;
    CorpusEncoding encoding = CorpusEncoding::Detect;
};

// Reads an annotated corpus: one sentence per line, words separated by blanks
// (white space, and the ideographic space of the file's encoding as a whole
// character). In a tagged corpus every token is word/TAG, split at its last
// "/". A line with a malformed token or a zero byte, one longer than the line
// limit, or (converting) one with a character GBK cannot hold, is reported on
// standard error and skipped.
class CorpusReader {
public:
    static const size_t kMaxLineBytes = 1 << 20;

    explicit CorpusReader(const CorpusFormat& format);

    // False with a message when the file cannot be opened.
    bool Open(const std::string& path);
    // The next sentence with at least one word; false at the end of the file.
    // tags stays empty for an untagged corpus.
    bool Next(std::vector<std::string>& words, std::vector<std::string>& tags);

    size_t SkippedLines() const { return _skipped; }

    // Feeds every sentence of every file to sink(words, tags) and reports the
    // number of sentences per file; false when a file cannot be opened.
    static bool ReadAll(const std::vector<std::string>& paths, const CorpusFormat& format,
                        const std::function<void(const std::vector<std::string>&, const std::vector<std::string>&)>& sink);

    // The encoding that "-e utf8|gbk" names, Detect without it; false, with a
    // message, for another value.
    static bool EncodingOption(const Arguments& args, CorpusEncoding& encoding);

    // Splits a word/TAG token at its last "/"; false when either side is empty.
    static bool SplitTagged(const std::string& token, std::string& word, std::string& tag);

private:
    bool ReadLine(std::string& line, bool& tooLong);
    bool ToGbk(std::string& line);
    bool SplitLine(const std::string& line, std::vector<std::string>& words, std::vector<std::string>& tags);
    void Report(const std::string& problem);

    CorpusFormat _format;
    // Set by Open: the file is read as UTF-8, and converted to GBK.
    bool _utf8 = false;
    bool _convert = false;
    GbkText _codec;
    std::string _converted;
    std::vector<std::string> _tokens;
    std::ifstream _in;
    std::string _path;
    size_t _lineNumber = 0;
    size_t _skipped = 0;
};

}  // namespace tarnel::detail

#endif
