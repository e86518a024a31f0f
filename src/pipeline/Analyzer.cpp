#include "tarnel/Analyzer.h"

#include <stdexcept>

#include "pipeline/ImplAccess.h"
#include "pipeline/ModelManifest.h"
#include "pipeline/ModelSetImpl.h"
#include "pipeline/SentenceAnalyzer.h"
#include "pipeline/TextCharacters.h"
#include "pipeline/UserDictionaryImpl.h"
#include "pipeline/UserLexiconImpl.h"
#include "tarnel/tarnel.h"
#include "model/Common.h"
#include "util/GbkText.h"
#include "util/Span.h"
#include "util/TextPositions.h"

namespace tarnel {

namespace {

// Tokens of a line moved to where the line starts in its text.
void ShiftTokens(const TextLine& line, std::vector<Token>& tokens) {
    for (Token& token : tokens) {
        token.begin += line.begin;
        token.end += line.begin;
        token.charBegin += line.charBegin;
        token.charEnd += line.charBegin;
    }
}

void RequireSupport(const tarnel::detail::SentenceAnalyzer& analyzer, const ModelSet& models, Task task) {
    if (analyzer.Supports(task)) return;
    std::string problem = std::string("the model set of ") + models.Directory() + " cannot run " + TaskName(task);
    if (FindsEntities(task)) {
        using tarnel::detail::ModelFile;
        const ModelFile file = IsChinese(task) ? ModelFile::EntityModel : ModelFile::EngEntityModel;
        problem += ": it was loaded without its entity model " + tarnel::detail::ModelPath(models.Directory(), file);
    }
    throw std::logic_error(problem);
}

// The entities over the tokens that the same analysis gave, cut from line.
std::vector<Entity> EntitiesOf(const std::vector<tarnel::detail::WordEntity>& found, const std::vector<Token>& tokens,
                               const std::string& line) {
    std::vector<Entity> entities;
    for (const tarnel::detail::WordEntity& word : found) {
        if (word.begin >= word.end || word.end > tokens.size()) continue;
        Entity entity;
        entity.type = word.type;
        entity.begin = tokens[word.begin].begin;
        entity.end = tokens[word.end - 1].end;
        entity.charBegin = tokens[word.begin].charBegin;
        entity.charEnd = tokens[word.end - 1].charEnd;
        entity.firstToken = word.begin;
        entity.endToken = word.end;
        entity.text.assign(line, entity.begin, entity.end - entity.begin);
        entities.push_back(std::move(entity));
    }
    return entities;
}

}  // namespace

class Analyzer::State {
public:
    State(const ModelSet::Impl& models, Encoding encoding)
        : analyzer(models),
          encoding(encoding),
          script(encoding == Encoding::Utf8 ? Script::Auto : Script::Hans),
          hant(models.hant.get()) {}

    void AttachRules() {
        analyzer.SetRules(rules == Rules::Web, encoding == Encoding::Utf8 ? &codec.StandIns() : nullptr);
    }

    // The bytes of the byte-order mark that opens line under the web rules: 0 or 3.
    size_t MarkLength(const std::string& line) const {
        static const char kByteOrderMark[] = "\xEF\xBB\xBF";
        const bool mark = rules == Rules::Web && encoding == Encoding::Utf8 && line.compare(0, 3, kByteOrderMark) == 0;
        return mark ? 3 : 0;
    }

    std::vector<Token> AnalyzeLine(Task task, const std::string& line) {
        const std::string& text = EngineText(task, line);
        analyzer.Analyze(task, text, spans);
        return Tokens(task, line, text);
    }

    // The output is cut from the line as it came (Shown), not from its simplified form.
    std::string OutputLine(Task task, const std::string& line) {
        analyzer.Analyze(task, EngineText(task, line), spans);
        result.clear();
        analyzer.Format(task, Shown(), spans, result);
        if (!ConvertsToGbk(task)) return result;
        std::string out;
        codec.FromGbk(result, out);
        return out;
    }

    // After every change of userLexicon or the script.
    void AttachUserLexicon() {
        const bool converts = hant != nullptr && script != Script::Hans;
        builtLexicon = detail::ImplAccess::Of(userLexicon).Built(converts ? hant : nullptr);
        analyzer.SetUserLexicon(builtLexicon.get());
    }

    // After every change of userWords or the script: an Add may have moved its words.
    void AttachUserWords() {
        const tarnel::detail::UserWordTrie& words = detail::ImplAccess::Of(userWords).words;
        analyzer.SetUserDictionary(WithSimplifiedForms(words) ? &scriptWords : &words);
    }

    // English is analysed byte by byte, so UTF-8 needs no conversion there.
    bool ConvertsToGbk(Task task) const { return encoding == Encoding::Utf8 && IsChinese(task); }

    // The text the engine reads for line: line itself or its GBK form
    // (Shown), simplified when the script asks for it. Simplified keeps
    // every byte position, so the spans of one are spans of the other.
    const std::string& EngineText(Task task, const std::string& line) {
        shown = &line;
        if (ConvertsToGbk(task)) {
            codec.ToGbk(line, gbk);
            shown = &gbk;
        }
        if (!Simplifies(task, *shown)) return *shown;
        hant->ToSimplified(*shown, simplified);
        return simplified;
    }

    // The text the output is cut from: EngineText's line before simplifying.
    const std::string& Shown() const { return *shown; }

    // The tokens of the spans that the engine found in text, read for line.
    std::vector<Token> Tokens(Task task, const std::string& line, const std::string& text);

    tarnel::detail::SentenceAnalyzer analyzer;
    Encoding encoding;
    Rules rules = Rules::None;
    UserDictionary userWords;
    tarnel::UserLexicon userLexicon;
    // The lexicon of userLexicon's words, which the analyzer reads.
    std::shared_ptr<const tarnel::detail::Lexicon> builtLexicon;
    // userWords with the simplified forms of its traditional words, when attached.
    tarnel::detail::UserWordTrie scriptWords;
    Script script;
    const tarnel::detail::HantTable* hant;
    tarnel::detail::GbkText codec;
    std::string gbk;
    std::string simplified;
    const std::string* shown = nullptr;
    std::string result;
    std::vector<tarnel::detail::Span> spans;

private:
    // A converted line shows the engine the simplified forms of its words:
    // when the script converts and a user word has a simplified form that
    // is no user word, scriptWords = words and those forms, and true.
    bool WithSimplifiedForms(const tarnel::detail::UserWordTrie& words) {
        if (hant == nullptr || script == Script::Hans) return false;
        bool added = false;
        for (const tarnel::detail::UserWordTrie::Entry& entry : words.Entries()) {
            const std::string simplified = hant->Simplified(entry.word);
            if (simplified == entry.word || words.Find(simplified) != nullptr) continue;
            if (!added) scriptWords = words;
            added = true;
            scriptWords.Add(simplified, entry.tag < 0 ? "" : words.TagNames()[entry.tag], entry.line);
        }
        return added;
    }

    bool Simplifies(Task task, const std::string& text) const {
        if (hant == nullptr || script == Script::Hans || !IsChinese(task)) return false;
        return script == Script::Hant || hant->HasTraditional(text);
    }

    tarnel::detail::TextPositions::Kind PositionKind(Task task) const {
        using Kind = tarnel::detail::TextPositions::Kind;
        if (ConvertsToGbk(task)) return Kind::Utf8AsGbk;
        return encoding == Encoding::Utf8 ? Kind::Utf8 : Kind::Gbk;
    }

    // A tag's name in the caller's encoding.
    std::string TagText(Task task, int tag) {
        const std::string& name = analyzer.TagName(task, tag);
        if (!ConvertsToGbk(task) || !tarnel::detail::HasHighByte(name)) return name;
        std::string converted;
        codec.FromGbk(name, converted);
        return converted;
    }
};

std::vector<Token> Analyzer::State::Tokens(Task task, const std::string& line, const std::string& text) {
    tarnel::detail::TextPositions positions(text, line, PositionKind(task));
    const bool tagged = IsTagged(task);
    std::vector<Token> tokens;
    tokens.reserve(spans.size());
    for (const tarnel::detail::Span& span : spans) {
        // The tokenizer's empty pieces are no tokens.
        if (span.begin == span.end) continue;
        Token token;
        positions.Find(span.begin, token.begin, token.charBegin);
        positions.Find(span.end, token.end, token.charEnd);
        token.text.assign(line, token.begin, token.end - token.begin);
        if (tagged) token.tag = TagText(task, span.tag);
        tokens.push_back(std::move(token));
    }
    return tokens;
}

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
    State& s = *_state;
    RequireSupport(s.analyzer, *_models, task);
    const size_t mark = s.MarkLength(line);
    return mark == 0 ? s.OutputLine(task, line) : s.OutputLine(task, line.substr(mark));
}

void Analyzer::SetUserDictionary(const UserDictionary& words) {
    detail::ImplAccess::Of(words).CheckTags(detail::ImplAccess::Of(*_models));
    _state->userWords = words;
    _state->AttachUserWords();
}

void Analyzer::AddWord(const std::string& word, const std::string& tag) {
    UserDictionary::Impl::CheckTag(detail::ImplAccess::Of(*_models), word, tag);
    _state->userWords.Add(word, tag, _state->encoding);
    _state->AttachUserWords();
}

void Analyzer::SetUserLexicon(const tarnel::UserLexicon& words) {
    _state->userLexicon = words;
    _state->AttachUserLexicon();
}

const tarnel::UserLexicon& Analyzer::UserLexicon() const { return _state->userLexicon; }

bool RulesByName(const std::string& name, Rules& rules) {
    if (name != "web" && name != "none") return false;
    rules = name == "web" ? Rules::Web : Rules::None;
    return true;
}

bool ScriptByName(const std::string& name, Script& script) {
    if (name == "auto") {
        script = Script::Auto;
    } else if (name == "hans") {
        script = Script::Hans;
    } else if (name == "hant") {
        script = Script::Hant;
    } else {
        return false;
    }
    return true;
}

void Analyzer::SetScript(Script script) {
    _state->script = script;
    _state->AttachUserWords();
    _state->AttachUserLexicon();
}

Script Analyzer::TextScript() const { return _state->script; }

const UserDictionary& Analyzer::UserWords() const { return _state->userWords; }

void Analyzer::SetRules(Rules rules) {
    _state->rules = rules;
    _state->AttachRules();
}

Rules Analyzer::AppliedRules() const { return _state->rules; }

std::vector<Token> Analyzer::Analyze(Task task, const std::string& line) {
    State& s = *_state;
    RequireSupport(s.analyzer, *_models, task);
    const size_t mark = s.MarkLength(line);
    if (mark == 0) return s.AnalyzeLine(task, line);
    // The mark is one character, before every token.
    std::vector<Token> tokens = s.AnalyzeLine(task, line.substr(mark));
    for (Token& token : tokens) {
        token.begin += mark;
        token.end += mark;
        ++token.charBegin;
        ++token.charEnd;
    }
    return tokens;
}

std::vector<Entity> Analyzer::Entities(Task task, const std::string& sentence) {
    if (!FindsEntities(task)) throw std::invalid_argument(std::string("no entities in task ") + TaskName(task));
    const std::vector<Token> tokens = Analyze(task, sentence);
    return EntitiesOf(_state->analyzer.Entities(), tokens, sentence);
}

std::vector<TextLine> Analyzer::AnalyzeText(Task task, const std::string& text) {
    std::vector<TextLine> lines;
    size_t chars = 0;
    size_t byte = 0;
    for (const LineSpan& span : SplitLines(text)) {
        // The line break before the line: ASCII, one character a byte.
        chars += span.begin - byte;
        const std::string line = text.substr(span.begin, span.end - span.begin);
        TextLine analysed;
        analysed.begin = span.begin;
        analysed.end = span.end;
        analysed.charBegin = chars;
        chars += detail::CharacterCount(line, _state->encoding);
        analysed.charEnd = chars;
        analysed.tokens = Analyze(task, line);
        ShiftTokens(analysed, analysed.tokens);
        lines.push_back(std::move(analysed));
        byte = span.end;
    }
    return lines;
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
    State& s = *_state;
    RequireSupport(s.analyzer, *_models, Task::TokPos);
    s.analyzer.AnalyzeTokens(line, s.spans);
    return s.Tokens(Task::TokPos, line, line);
}

const char* Version() {
    static const std::string version = [] {
        std::string text = tarnel::detail::kVersionText;
        while (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }();
    return version.c_str();
}

}  // namespace tarnel
