#include "pipeline/SentenceSplitter.h"

#include <string_view>

#include "util/GbkText.h"
#include "util/WebAddresses.h"

namespace tarnel::detail {

namespace {

// The marks, written in UTF-8; the GBK table takes their GBK forms.
const char* const kEnds[] = {"。", "！", "？", "｡", "…", "!", "?", "."};
const char* const kOpeners[] = {"“", "‘", "「", "『", "（", "《", "〈", "【", "〔", "［", "｛", "(", "[", "{"};
const char* const kClosers[] = {"”", "’", "」", "』", "）", "》", "〉", "】", "〕", "］", "｝", ")", "]", "}"};
const char* const kSpaces[] = {" ", "\t", "\v", "\f", "　"};
// After a closing quote these carry the sentence on: “好。”他说, “好。”，
const char* const kCarryOn[] = {"，", "、", "；", "：", ",", ";", ":"};

uint32_t Packed(const std::string& text, size_t pos, size_t length) {
    uint32_t key = 0;
    for (size_t i = 0; i < length && i < 4; ++i) key = (key << 8) | static_cast<unsigned char>(text[pos + i]);
    return key;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

}  // namespace

SentenceSplitter::SentenceSplitter(const EngToken* abbreviations) : _abbreviations(abbreviations) {
    GbkText codec;
    auto add = [&](const char* mark, Mark kind) {
        const std::string utf8 = mark;
        std::string gbk;
        codec.ToGbk(utf8, gbk);
        for (auto [table, bytes] : {std::pair<Table*, const std::string*>{&_utf8, &utf8}, {&_gbk, &gbk}}) {
            if (bytes->size() == 1) {
                table->ascii[static_cast<unsigned char>((*bytes)[0])] = kind;
            } else if (bytes->find(GbkText::kStandIn) == std::string::npos) {
                table->wide[Packed(*bytes, 0, bytes->size())] = kind;
            }
        }
    };
    for (const char* mark : kEnds) add(mark, Mark::End);
    for (const char* mark : kOpeners) add(mark, Mark::Opener);
    for (const char* mark : kClosers) add(mark, Mark::Closer);
    for (const char* mark : kSpaces) add(mark, Mark::Space);
    for (const char* mark : kCarryOn) add(mark, Mark::CarryOn);
}

SentenceSplitter::Mark SentenceSplitter::MarkAt(const Table& table, const std::string& text, size_t pos,
                                                size_t length) const {
    const unsigned char lead = static_cast<unsigned char>(text[pos]);
    if (length == 1) return lead < 0x80 ? table.ascii[lead] : Mark::None;
    auto found = table.wide.find(Packed(text, pos, length));
    return found == table.wide.end() ? Mark::None : found->second;
}

// One pass over a text: the open sentence, the depth of the quotations
// and brackets open in it, and the characters around a mark.
class SentenceSplitter::Walk {
public:
    Walk(const SentenceSplitter& splitter, const std::string& text, bool utf8, std::vector<Span>& sentences)
        : _splitter(splitter),
          _table(utf8 ? splitter._utf8 : splitter._gbk),
          _text(text),
          _utf8(utf8),
          _sentences(sentences) {}

    void Run() {
        size_t pos = 0;
        while (pos < _text.size()) pos = Step(pos);
        Close(_text.size());
    }

private:
    size_t Length(size_t pos) const { return CharacterLength(_text, pos, _utf8); }
    Mark MarkOf(size_t pos) const { return _splitter.MarkAt(_table, _text, pos, Length(pos)); }

    // Reads the character at pos; where the next one starts.
    size_t Step(size_t pos) {
        const char c = _text[pos];
        if (IsLineBreak(c)) {
            Close(pos);
            _depth = 0;
            _asciiQuote = false;
            return pos + 1;
        }
        const Mark mark = MarkOf(pos);
        if (mark == Mark::Space) return pos + Length(pos);
        if (_start == kNone) _start = pos;
        if (const size_t url = UrlLength(_text, pos, WwwCase::Any)) return pos + url;
        if (mark == Mark::Opener) ++_depth;
        if (mark == Mark::Closer && _depth > 0) --_depth;
        if (c == '"') _asciiQuote = !_asciiQuote;
        if (mark != Mark::End) return pos + Length(pos);
        return AfterEnd(pos);
    }

    // At the end mark at pos: reads the marks and closers that follow and
    // ends the sentence after them when nothing keeps it open.
    size_t AfterEnd(size_t pos) {
        bool wide = false;
        size_t end = pos;
        while (end < _text.size() && MarkOf(end) == Mark::End) {
            wide = wide || static_cast<unsigned char>(_text[end]) >= 0x80;
            end += Length(end);
        }
        bool closed = false;
        while (end < _text.size()) {
            const Mark mark = MarkOf(end);
            const bool quote = _text[end] == '"' || _text[end] == '\'';
            if (mark != Mark::Closer && !quote) break;
            if (_text[end] == '"') _asciiQuote = false;
            if (mark == Mark::Closer && _depth > 0) --_depth;
            closed = true;
            end += Length(end);
        }
        if (_depth > 0 || _asciiQuote) return end;
        if (!wide && !EndsEnglish(pos, end)) return end;
        if (closed && CarriesOn(end)) return end;
        Close(end);
        return end;
    }

    // An ASCII mark run text[pos, end) ends a sentence before white space,
    // a line break, the end or a wide character, and a lone period not
    // after an abbreviation or an initial.
    bool EndsEnglish(size_t pos, size_t end) const {
        if (end < _text.size()) {
            const unsigned char next = static_cast<unsigned char>(_text[end]);
            if (next < 0x80 && !IsLineBreak(_text[end]) && _table.ascii[next] != Mark::Space) return false;
        }
        if (end - pos != 1 || _text[pos] != '.') return true;
        size_t from = pos;
        while (from > _start && (IsAsciiLetter(_text[from - 1]) || _text[from - 1] == '.')) --from;
        const std::string_view word(_text.data() + from, pos - from);
        if (word.size() == 1 && word[0] >= 'A' && word[0] <= 'Z') return false;
        return word.empty() || _splitter._abbreviations == nullptr || !_splitter._abbreviations->IsAbbreviation(word);
    }

    // Whether the sentence goes on after a closing quote at pos.
    bool CarriesOn(size_t pos) const {
        while (pos < _text.size() && MarkOf(pos) == Mark::Space) pos += Length(pos);
        if (pos >= _text.size()) return false;
        return (_text[pos] >= 'a' && _text[pos] <= 'z') || MarkOf(pos) == Mark::CarryOn;
    }

    // Ends the open sentence before end, without its trailing white space.
    void Close(size_t end) {
        if (_start == kNone) return;
        size_t last = _start;
        for (size_t pos = _start; pos < end; pos += Length(pos)) {
            if (MarkOf(pos) != Mark::Space) last = pos + Length(pos);
        }
        _sentences.push_back(Span{_start, last, Span::kNoTag});
        _start = kNone;
    }

    static constexpr size_t kNone = static_cast<size_t>(-1);
    const SentenceSplitter& _splitter;
    const Table& _table;
    const std::string& _text;
    bool _utf8;
    std::vector<Span>& _sentences;
    size_t _start = kNone;
    int _depth = 0;
    bool _asciiQuote = false;
};

void SentenceSplitter::Split(const std::string& text, bool utf8, std::vector<Span>& sentences) const {
    sentences.clear();
    Walk(*this, text, utf8, sentences).Run();
}

}  // namespace tarnel::detail
