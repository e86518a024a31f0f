#include "tarnel/Analyzer.h"

#include <stdexcept>

#include "pipeline/ImplAccess.h"
#include "pipeline/ModelSetImpl.h"
#include "pipeline/SentenceAnalyzer.h"
#include "pipeline/UserDictionaryImpl.h"
#include "tarnel/tarnel.h"
#include "model/Common.h"
#include "util/GbkText.h"
#include "util/TextSplit.h"

namespace tarnel {

namespace {

bool IsChineseTask(Task task) { return task == Task::Seg || task == Task::SegPos || task == Task::Pos; }

bool IsTagged(Task task) { return task == Task::SegPos || task == Task::Pos || task == Task::TokPos; }

const char* NameOf(Task task) {
    switch (task) {
        case Task::Seg:
            return "seg";
        case Task::SegPos:
            return "segpos";
        case Task::Pos:
            return "pos";
        case Task::Tok:
            return "tok";
        case Task::TokPos:
            return "tokpos";
    }
    return "?";
}

// The bytes between words that the engine drops: white space, and the
// ideographic space in either encoding.
size_t SkipBlanks(const std::string& text, size_t pos, Encoding encoding) {
    while (pos < text.size()) {
        if (tarnel::detail::IsStreamSpace(text[pos])) {
            ++pos;
        } else if (encoding == Encoding::Gbk && text.compare(pos, 2, "\xA1\xA1") == 0) {
            pos += 2;
        } else if (encoding == Encoding::Utf8 && text.compare(pos, 3, "\xE3\x80\x80") == 0) {
            pos += 3;
        } else {
            break;
        }
    }
    return pos;
}

// The length of the character at text[pos]: a UTF-8 sequence (a byte that
// is not one counts alone), or a GBK one- or two-byte character.
size_t CharacterLength(const std::string& text, size_t pos, Encoding encoding) {
    if (encoding == Encoding::Utf8) {
        const size_t length = tarnel::detail::Utf8SequenceLength(text, pos);
        return length == 0 ? 1 : length;
    }
    const unsigned char lead = static_cast<unsigned char>(text[pos]);
    return lead >= 0x81 && lead <= 0xFE && pos + 1 < text.size() ? 2 : 1;
}

// Character offsets for the byte offsets of tokens, in one pass (tokens come in order).
void SetCharacterOffsets(const std::string& text, Encoding encoding, std::vector<Token>& tokens) {
    size_t byte = 0;
    size_t chars = 0;
    auto advanceTo = [&](size_t target) {
        while (byte < target && byte < text.size()) {
            byte += CharacterLength(text, byte, encoding);
            ++chars;
        }
        return chars;
    };
    for (Token& token : tokens) {
        if (token.begin < byte) {
            byte = 0;
            chars = 0;
        }
        token.charBegin = advanceTo(token.begin);
        token.charEnd = advanceTo(token.end);
    }
}

// The tokens of out, the output line for line, with their offsets in line.
std::vector<Token> TokensOf(const std::string& line, const std::string& out, bool tagged, Encoding encoding) {
    std::vector<Token> tokens;
    size_t cursor = 0;
    tarnel::detail::ForEachToken(out, out.size(), [&](size_t start, size_t length) {
        Token token;
        token.text.assign(out, start, length);
        if (tagged) {
            const size_t slash = token.text.rfind('/');
            if (slash != std::string::npos) {
                token.tag = token.text.substr(slash + 1);
                token.text.resize(slash);
            }
        }
        cursor = SkipBlanks(line, cursor, encoding);
        size_t at = line.compare(cursor, token.text.size(), token.text) == 0 ? cursor : line.find(token.text, cursor);
        if (at == std::string::npos) at = cursor;
        token.begin = at;
        token.end = std::min(line.size(), at + token.text.size());
        cursor = token.end;
        tokens.push_back(std::move(token));
    });
    SetCharacterOffsets(line, encoding, tokens);
    return tokens;
}

void RequireSupport(const tarnel::detail::SentenceAnalyzer& analyzer, const ModelSet& models, Task task) {
    if (!analyzer.Supports(task)) {
        throw std::logic_error(std::string("the model set of ") + models.Directory() + " cannot run " + NameOf(task));
    }
}

}  // namespace

class Analyzer::State {
public:
    State(const ModelSet::Impl& models, Encoding encoding) : analyzer(models), encoding(encoding) {}

    // After every change of userWords: an Add may have moved its words.
    void AttachUserWords() { analyzer.SetUserDictionary(&detail::ImplAccess::Of(userWords).words); }

    tarnel::detail::SentenceAnalyzer analyzer;
    Encoding encoding;
    UserDictionary userWords;
    tarnel::detail::GbkText codec;
    std::string line;
    std::string gbk;
    std::string result;
};

Analyzer::Analyzer(std::shared_ptr<const ModelSet> models, Encoding encoding) : _models(std::move(models)) {
    if (!_models) throw std::invalid_argument("tarnel::Analyzer needs a loaded model set");
    _state.reset(new State(detail::ImplAccess::Of(*_models), encoding));
}

Analyzer::~Analyzer() = default;
Analyzer::Analyzer(Analyzer&&) noexcept = default;
Analyzer& Analyzer::operator=(Analyzer&&) noexcept = default;

const ModelSet& Analyzer::Models() const { return *_models; }

Encoding Analyzer::TextEncoding() const { return _state->encoding; }

std::string Analyzer::Line(Task task, const std::string& line) {
    RequireSupport(_state->analyzer, *_models, task);
    State& s = *_state;
    // English is analysed byte by byte, so UTF-8 needs no conversion there.
    if (s.encoding == Encoding::Gbk || !IsChineseTask(task)) {
        s.line = line;
        s.analyzer.Run(task, s.line, s.result);
        return s.result;
    }
    s.codec.ToGbk(line, s.gbk);
    s.analyzer.Run(task, s.gbk, s.result);
    std::string out;
    s.codec.FromGbk(s.result, out);
    return out;
}

void Analyzer::SetUserDictionary(const UserDictionary& words) {
    LoadError error;
    if (!detail::ImplAccess::Of(words).CheckTags(detail::ImplAccess::Of(*_models), error)) {
        throw LoadFailure(error);
    }
    _state->userWords = words;
    _state->AttachUserWords();
}

void Analyzer::AddWord(const std::string& word, const std::string& tag) {
    UserDictionary::Impl::CheckTag(detail::ImplAccess::Of(*_models), word, tag);
    _state->userWords.Add(word, tag, _state->encoding);
    _state->AttachUserWords();
}

const UserDictionary& Analyzer::UserWords() const { return _state->userWords; }

std::vector<Token> Analyzer::Analyze(Task task, const std::string& line) {
    return TokensOf(line, Line(task, line), IsTagged(task), _state->encoding);
}

std::vector<Token> Analyzer::Segment(const std::string& sentence) { return Analyze(Task::Seg, sentence); }

std::vector<Token> Analyzer::SegmentAndTag(const std::string& sentence) { return Analyze(Task::SegPos, sentence); }

std::vector<Token> Analyzer::TagSegmented(const std::string& line) { return Analyze(Task::Pos, line); }

std::vector<Token> Analyzer::TagWords(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) {
        if (!line.empty()) line += ' ';
        line += word;
    }
    return Analyze(Task::Pos, line);
}

std::vector<Token> Analyzer::Tokenize(const std::string& sentence) { return Analyze(Task::Tok, sentence); }

std::vector<Token> Analyzer::TokenizeAndTag(const std::string& sentence) { return Analyze(Task::TokPos, sentence); }

std::vector<Token> Analyzer::TagTokenized(const std::string& line) {
    RequireSupport(_state->analyzer, *_models, Task::TokPos);
    State& s = *_state;
    s.line = line;
    s.analyzer.TagTokens(s.line, s.result);
    return TokensOf(line, s.result, true, s.encoding);
}

const char* Version() {
    static const std::string version = [] {
        std::string text = tarnel::detail::g_version;
        while (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }();
    return version.c_str();
}

}  // namespace tarnel
