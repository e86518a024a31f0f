/*
 * Checks analyser output against its input by rebuilding what must have survived. Both sides are
 * stripped of blanks and compared byte by byte, and segmented output must also have an exact word
 * layout. Tagged output is matched word by word against a list of allowed tags. The checks share
 * no state, and a problem comes back as text with unprintable bytes made visible.
 */
#include "robust/TextOracle.h"

#include <algorithm>

namespace tarnel::detail {

namespace {

bool IsTrimmed(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A zero byte separates words as white space does.
bool IsBlank(char c) { return IsTrimmed(c) || c == '\v' || c == '\f' || c == '\0'; }

std::string WithoutBlanks(const std::string& text) {
    std::string kept;
    for (char c : text) {
        if (!IsBlank(c)) kept += c;
    }
    return kept;
}

// Keeps messages printable and short: at most 80 input bytes are shown, and the byte 0xD6 appears
// as \xD6.
std::string Visible(const std::string& text) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string shown;
    for (char c : text.substr(0, 80)) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F) {
            shown += c;
        } else {
            shown += "\\x";
            shown += kHex[u >> 4];
            shown += kHex[u & 15];
        }
    }
    return shown;
}

// Every word followed by exactly one space, nothing else.
bool IsWordLine(const std::string& output) {
    // "ab cd " passes; "ab cd" fails for its missing last space, and "ab  cd " because a blank
    // follows a blank.
    if (output.empty()) return true;
    if (output.back() != ' ' || IsBlank(output[0])) return false;
    for (size_t i = 1; i < output.size(); ++i) {
        if (IsBlank(output[i]) && (output[i] != ' ' || IsBlank(output[i - 1]))) return false;
    }
    return true;
}

}  // namespace

std::string TextOracle::Trimmed(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsTrimmed(text[begin])) ++begin;
    while (end > begin && IsTrimmed(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

std::vector<std::string> TextOracle::Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (!IsBlank(c)) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

std::string TextOracle::CheckSegmented(const std::string& input, const std::string& output) {
    const std::string line = Trimmed(input);
    std::string expected;
    for (size_t pos = 0; pos < line.size();) {
        // Steps by whole characters, so A1 A1 is dropped only where a character starts. In B0 A1
        // A1 B1 the same pair spans two characters and must stay. A high byte at the very end
        // counts as one.
        const size_t width = static_cast<unsigned char>(line[pos]) >= 0x80 && pos + 1 < line.size() ? 2 : 1;
        const std::string ch = line.substr(pos, width);
        // The second byte of a pair may itself be a blank, as in D6 20, where only D6 is expected
        // to remain.
        if (ch != "\xA1\xA1") expected += WithoutBlanks(ch);
        pos += width;
    }
    if (!IsWordLine(output)) return "segmented line is not words each followed by one space: " + Visible(output);
    if (WithoutBlanks(output) != expected) {
        return "segmentation changed the text of " + Visible(line) + " into " + Visible(output);
    }
    return "";
}

std::string TextOracle::CheckTokenized(const std::string& input, const std::string& output) {
    const std::string line = Trimmed(input);
    const std::string expected = WithoutBlanks(line);
    if (!output.empty() && (IsTrimmed(output[0]) || IsTrimmed(output.back()))) {
        return "tokenized line is not trimmed: " + Visible(output);
    }
    if (WithoutBlanks(output) != expected) {
        return "tokenizing changed the text of " + Visible(line) + " into " + Visible(output);
    }
    return "";
}

// Tag names may hold blanks, so a pair ends at whichever " " completes a
// known tag; the positions each prefix of the words can reach are tracked.
std::string TextOracle::CheckTagged(const std::vector<std::string>& words, const std::string& output,
                                    const std::vector<std::string>& tags) {
    std::vector<size_t> reachable = {0};
    for (const std::string& word : words) {
        std::vector<size_t> next;
        for (size_t pos : reachable) {
            // compare throws if pos lies beyond the end. That cannot happen, since each stored
            // position is the end of a full match within output.
            if (output.compare(pos, word.size() + 1, word + "/") != 0) continue;
            const size_t tagStart = pos + word.size() + 1;
            for (const std::string& tag : tags) {
                if (output.compare(tagStart, tag.size() + 1, tag + " ") != 0) continue;
                const size_t end = tagStart + tag.size() + 1;
                // Keeping each position once stops the list from growing when several tags end at
                // the same place.
                if (std::find(next.begin(), next.end(), end) == next.end()) next.push_back(end);
            }
        }
        if (next.empty()) return "tagged line lost the word " + Visible(word) + " or its tag: " + Visible(output);
        reachable.swap(next);
    }
    // With no words only position 0 is reachable, so the output must be empty.
    if (std::find(reachable.begin(), reachable.end(), output.size()) == reachable.end()) {
        return "tagged line has text after its last word: " + Visible(output);
    }
    return "";
}

}  // namespace tarnel::detail
