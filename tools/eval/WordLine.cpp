/*
 * Splits a line into words and joins their texts without white space, giving each word its byte
 * span in that joined text. Parse replaces the previous line's result.
 */
#include "WordLine.h"

#include "util/TextSplit.h"

namespace tarnel::detail {

void WordLine::Parse(const std::string& line, const Format& format) {
    _text.clear();
    _words.clear();
    ForEachToken(line, line.size(), [&](size_t start, size_t length) { AddWord(line, start, length, format); });
}

void WordLine::AddWord(const std::string& line, size_t start, size_t length, const Format& format) {
    // Searches back from the token's last byte, so "a/b/n" gives the text "a/b" and the tag "n". A
    // slash before start belongs to an earlier token and is ignored.
    const size_t slash = format.tagged ? line.rfind('/', start + length - 1) : std::string::npos;
    const bool hasTag = slash != std::string::npos && slash >= start;
    const size_t textLength = hasTag ? slash - start : length;
    const std::string tag = hasTag ? line.substr(slash + 1, start + length - slash - 1) : std::string();
    if (!format.wideSpaces) {
        AddPiece(line, start, textLength, tag);
        return;
    }
    // Each piece of a token split at ideographic spaces carries the token's whole tag.
    ForEachPieceBetweenWideSpaces(line, start, start + textLength, format.utf8,
                                  [&](size_t begin, size_t size) { AddPiece(line, begin, size, tag); });
}

void WordLine::AddPiece(const std::string& line, size_t start, size_t length, const std::string& tag) {
    // A token such as "/n" has no text and yields no word.
    if (length == 0) {
        return;
    }
    const size_t begin = _text.size();
    _text.append(line, start, length);
    _words.push_back(Word{line.substr(start, length), tag, begin, _text.size()});
}

}  // namespace tarnel::detail
