/*
 * Reads a corpus file line by line and delivers each usable line as words, with tags if the corpus
 * is tagged. Open settles the encoding and must succeed before Next is called. Next then takes
 * each line through the length and zero byte checks, the conversion to GBK where needed, and the
 * split into tokens. A line that fails a step is counted and passed over, so one bad line does not
 * end the run. ReadAll drives this for a list of files.
 */
#include "CorpusReader.h"

#include <iostream>

#include "Arguments.h"
#include "util/TextSplit.h"

namespace tarnel::detail {

namespace {

// Only the first few problems of a file are shown; the count follows at the end.
const size_t kMaxReports = 10;

}  // namespace

CorpusReader::CorpusReader(const CorpusFormat& format) : _format(format) {}

bool CorpusReader::Open(const std::string& path) {
    _path = path;
    _lineNumber = 0;
    _skipped = 0;
    _in.open(path.c_str(), std::ios::in | std::ios::binary);
    _utf8 = _format.encoding == CorpusEncoding::Utf8;
    // The file's content is examined only for Detect, where CheckUtf8File also sets _utf8; a named
    // encoding is taken at its word.
    if (!_in || (_format.encoding == CorpusEncoding::Detect && !CheckUtf8File(path, _utf8))) {
        std::cerr << "Cannot open " << path << std::endl;
        return false;
    }
    // Only Chinese in UTF-8 needs converting; GBK input and English go on byte for byte.
    _convert = _utf8 && _format.chinese;
    return true;
}

bool CorpusReader::EncodingOption(const Arguments& args, CorpusEncoding& encoding) {
    encoding = CorpusEncoding::Detect;
    if (!args.Has("e")) {
        return true;
    }
    bool utf8 = false;
    if (!ParseEncodingName(args.GetString("e", ""), utf8)) {
        std::cerr << "-e takes utf8 or gbk, not \"" << args.GetString("e", "") << "\"" << std::endl;
        return false;
    }
    encoding = utf8 ? CorpusEncoding::Utf8 : CorpusEncoding::Gbk;
    return true;
}

// Returns false only when no byte is left, so an empty line and a last line without a newline both
// count as lines. An overlong line is still consumed up to its newline, with the excess dropped;
// otherwise its rest would be read as the next line.
bool CorpusReader::ReadLine(std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    std::streambuf* buffer = _in.rdbuf();
    int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
        return false;
    }
    for (; c != std::char_traits<char>::eof() && c != '\n'; c = buffer->sbumpc()) {
        if (line.size() < kMaxLineBytes) {
            line.push_back(static_cast<char>(c));
        } else {
            tooLong = true;
        }
    }
    ++_lineNumber;
    return true;
}

// Counts every skipped line but prints only the first kMaxReports, so a file in the wrong format
// does not flood the terminal.
void CorpusReader::Report(const std::string& problem) {
    ++_skipped;
    if (_skipped <= kMaxReports) {
        std::cerr << _path << ":" << _lineNumber << ": " << problem << ", line skipped" << std::endl;
    }
}

bool CorpusReader::SplitTagged(const std::string& token, std::string& word, std::string& tag) {
    // The last slash decides: "1/2/CD" gives "1/2" and "CD", and "//SYM" gives "/" and "SYM".
    // "/CD" and "word/" fail because one side is empty.
    const size_t slash = token.rfind('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == token.size()) {
        return false;
    }
    word.assign(token, 0, slash);
    tag.assign(token, slash + 1, std::string::npos);
    return true;
}

// The line in GBK; false, reported, when it holds a character that GBK
// cannot hold or bytes that are not UTF-8.
bool CorpusReader::ToGbk(std::string& line) {
    if (!_codec.ToGbk(line, _converted)) {
        Report("bytes that are not UTF-8");
        return false;
    }
    if (_converted.find(GbkText::kStandIn) != std::string::npos) {
        Report("a character that GBK cannot hold");
        return false;
    }
    // Swapping keeps both buffers in use instead of copying the text.
    line.swap(_converted);
    return true;
}

// On false, words and tags may hold the tokens before the bad one, so the caller must not use
// them.
bool CorpusReader::SplitLine(const std::string& line, std::vector<std::string>& words,
                             std::vector<std::string>& tags) {
    words.clear();
    tags.clear();
    std::string word;
    std::string tag;
    // A converted line is GBK by now, so the ideographic space is sought as UTF-8 only when the
    // text is still in UTF-8.
    SplitBlanks(line, _utf8 && !_convert, _tokens);
    for (const std::string& token : _tokens) {
        if (!_format.tagged) {
            words.push_back(token);
            continue;
        }
        if (!SplitTagged(token, word, tag)) {
            Report("token \"" + token + "\" is not word/TAG");
            return false;
        }
        words.push_back(word);
        tags.push_back(tag);
    }
    return true;
}

bool CorpusReader::Next(std::vector<std::string>& words, std::vector<std::string>& tags) {
    std::string line;
    bool tooLong = false;
    while (ReadLine(line, tooLong)) {
        // This check comes first because the kept text is cut at the limit and may end inside a
        // word or character.
        if (tooLong) {
            Report("line longer than " + std::to_string(kMaxLineBytes) + " bytes");
            continue;
        }
        if (line.find('\0') != std::string::npos) {
            Report("zero byte in the line");
            continue;
        }
        if (_convert && !ToGbk(line)) {
            continue;
        }
        // A blank line splits without error but has no words; it is passed over without being
        // reported or counted as skipped.
        if (SplitLine(line, words, tags) && !words.empty()) {
            return true;
        }
    }
    // With up to kMaxReports problems each one was already shown, so the total is printed only
    // beyond that.
    if (_skipped > kMaxReports) {
        std::cerr << _path << ": " << _skipped << " lines skipped in all" << std::endl;
    }
    return false;
}

// Files are read in order, and one that cannot be opened ends the run after the sink has received
// the sentences of the earlier files. The caller should then discard what it gathered.
bool CorpusReader::ReadAll(
    const std::vector<std::string>& paths, const CorpusFormat& format,
    const std::function<void(const std::vector<std::string>&, const std::vector<std::string>&)>& sink) {
    std::vector<std::string> words;
    std::vector<std::string> tags;
    for (const std::string& path : paths) {
        // A new reader for each file decides the encoding anew, so UTF-8 and GBK files can be
        // mixed under Detect.
        CorpusReader reader(format);
        if (!reader.Open(path)) {
            return false;
        }
        size_t sentences = 0;
        while (reader.Next(words, tags)) {
            // The same two vectors are refilled for the next sentence, so the sink has to copy
            // what it wants to keep.
            sink(words, tags);
            ++sentences;
        }
        std::cerr << path << ": " << sentences << " sentences" << std::endl;
    }
    return true;
}

}  // namespace tarnel::detail
