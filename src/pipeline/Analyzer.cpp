#include "tarnel/Analyzer.h"

#include <algorithm>
#include <stdexcept>

#include "pipeline/FullWords.h"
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

void RequireSupport(const tarnel::detail::SentenceAnalyzer& analyzer, const ModelSet& models, Task task,
                    Granularity granularity = Granularity::Word) {
    const bool search = granularity == Granularity::Search;
    if (search && task != Task::Seg && task != Task::SegPos) {
        throw std::invalid_argument("the search granularity serves only seg and segpos");
    }
    if (granularity == Granularity::Full && task != Task::Seg) {
        throw std::invalid_argument("the full granularity serves only seg");
    }
    if (!analyzer.Supports(task)) {
        std::string problem = std::string("the model set of ") + models.Directory() + " cannot run " + TaskName(task);
        if (FindsEntities(task)) {
            using tarnel::detail::ModelFile;
            const ModelFile file = IsChinese(task) ? ModelFile::EntityModel : ModelFile::EngEntityModel;
            problem += ": it was loaded without its entity model " + tarnel::detail::ModelPath(models.Directory(), file);
        }
        throw std::logic_error(problem);
    }
    if (granularity != Granularity::Word && !analyzer.HasSubWords()) {
        LoadError error;
        error.reason = "the model set of " + models.Directory() + " was loaded without its search lexicon";
        throw LoadFailure(error);
    }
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
        : set(models),
          analyzer(models),
          encoding(encoding),
          script(encoding == Encoding::Utf8 ? Script::Auto : Script::Hans),
          hant(models.hant.get()) {
        analyzer.SetPosSplitsWideSpaces(encoding == Encoding::Utf8);
    }

    void AttachRules() {
        analyzer.SetRules(rules, encoding == Encoding::Utf8 ? &codec.StandIns() : nullptr);
    }

    // The bytes of the byte-order mark that opens line under the web rules: 0 or 3.
    size_t MarkLength(const std::string& line) const {
        static const char kByteOrderMark[] = "\xEF\xBB\xBF";
        const bool mark = rules != Rules::None && encoding == Encoding::Utf8 && line.compare(0, 3, kByteOrderMark) == 0;
        return mark ? 3 : 0;
    }

    // spans = the words or tokens of task in text, the engine's text of a
    // line, at granularity. The sub-words are found in the engine's text
    // too, so a traditional line gets those of its simplified form.
    void FindSpans(Task task, const std::string& text, Granularity granularity) {
        if (granularity == Granularity::Full) {
            const UserDictionary::Impl& words = detail::ImplAccess::Of(userWords);
            const tarnel::detail::FullWordLists lists{set.subWords.get(), set.lexicon.get(), builtLexicon.get(),
                                                      attachedWords, &words.deleted};
            tarnel::detail::FindFullWords(text, lists, spans);
            return;
        }
        analyzer.Analyze(task, text, spans);
        if (granularity == Granularity::Search) {
            analyzer.AddSubWords(task, text, ConvertsToGbk(task) ? &codec.StandIns() : nullptr, spans);
            DropDeletedSubWords(text);
        }
    }

    // A deleted word never comes out whole, not even inside a longer word.
    void DropDeletedSubWords(const std::string& text) {
        const tarnel::detail::UserWordTrie& deleted = detail::ImplAccess::Of(userWords).deleted;
        if (deleted.Empty()) return;
        const auto isDeleted = [&](const tarnel::detail::Span& span) {
            return span.subWord && deleted.Find(text.substr(span.begin, span.end - span.begin)) != nullptr;
        };
        spans.erase(std::remove_if(spans.begin(), spans.end(), isDeleted), spans.end());
    }

    // The full granularity's words overlap, so their offsets do not come in order.
    std::vector<Token> AnalyzeLine(Task task, const std::string& line, Granularity granularity) {
        const std::string& text = EngineText(task, line);
        FindSpans(task, text, granularity);
        return granularity == Granularity::Full ? OverlappingTokens(line, text) : Tokens(task, line, text);
    }

    // The output is cut from the line as it came (Shown), not from its simplified form.
    std::string OutputLine(Task task, const std::string& line, Granularity granularity) {
        FindSpans(task, EngineText(task, line), granularity);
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
        attachedWords = WithSimplifiedForms(words) ? &scriptWords : &words;
        analyzer.SetUserDictionary(attachedWords);
        analyzer.SetDeletedWords(&detail::ImplAccess::Of(userWords).deleted);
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
    // The same for seg spans that overlap, whose offsets do not come in order.
    std::vector<Token> OverlappingTokens(const std::string& line, const std::string& text);

    const ModelSet::Impl& set;
    tarnel::detail::SentenceAnalyzer analyzer;
    Encoding encoding;
    Rules rules = Rules::None;
    UserDictionary userWords;
    tarnel::UserLexicon userLexicon;
    // The lexicon of userLexicon's words, which the analyzer reads.
    std::shared_ptr<const tarnel::detail::Lexicon> builtLexicon;
    // userWords with the simplified forms of its traditional words, when attached.
    tarnel::detail::UserWordTrie scriptWords;
    // The user words the analyzer reads: userWords' or scriptWords.
    const tarnel::detail::UserWordTrie* attachedWords = nullptr;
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
        // Offsets are found in order: a sub-word walks from where its word starts.
        tarnel::detail::TextPositions inside = positions;
        tarnel::detail::TextPositions& walk = span.subWord ? inside : positions;
        walk.Find(span.begin, token.begin, token.charBegin);
        walk.Find(span.end, token.end, token.charEnd);
        token.text.assign(line, token.begin, token.end - token.begin);
        if (tagged) token.tag = TagText(task, span.tag);
        token.subWord = span.subWord;
        tokens.push_back(std::move(token));
    }
    return tokens;
}

// TextPositions walks forward: each offset is found once, in order.
std::vector<Token> Analyzer::State::OverlappingTokens(const std::string& line, const std::string& text) {
    std::vector<size_t> offsets;
    for (const tarnel::detail::Span& span : spans) {
        offsets.push_back(span.begin);
        offsets.push_back(span.end);
    }
    std::sort(offsets.begin(), offsets.end());
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    std::vector<size_t> bytes(offsets.size());
    std::vector<size_t> characters(offsets.size());
    tarnel::detail::TextPositions positions(text, line, PositionKind(Task::Seg));
    for (size_t k = 0; k < offsets.size(); ++k) positions.Find(offsets[k], bytes[k], characters[k]);
    const auto at = [&](size_t offset) {
        return static_cast<size_t>(std::lower_bound(offsets.begin(), offsets.end(), offset) - offsets.begin());
    };
    std::vector<Token> tokens;
    tokens.reserve(spans.size());
    for (const tarnel::detail::Span& span : spans) {
        const size_t first = at(span.begin);
        const size_t last = at(span.end);
        Token token;
        token.begin = bytes[first];
        token.end = bytes[last];
        token.charBegin = characters[first];
        token.charEnd = characters[last];
        token.text.assign(line, token.begin, token.end - token.begin);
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

std::string Analyzer::Line(Task task, const std::string& line) { return Line(task, line, Granularity::Word); }

std::string Analyzer::Line(Task task, const std::string& line, Granularity granularity) {
    State& s = *_state;
    RequireSupport(s.analyzer, *_models, task, granularity);
    const size_t mark = s.MarkLength(line);
    return mark == 0 ? s.OutputLine(task, line, granularity) : s.OutputLine(task, line.substr(mark), granularity);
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
    if (name != "web" && name != "ud" && name != "none") return false;
    rules = name == "web" ? Rules::Web : name == "ud" ? Rules::Ud : Rules::None;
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
    return Analyze(task, line, Granularity::Word);
}

std::vector<Token> Analyzer::Analyze(Task task, const std::string& line, Granularity granularity) {
    State& s = *_state;
    RequireSupport(s.analyzer, *_models, task, granularity);
    const size_t mark = s.MarkLength(line);
    if (mark == 0) return s.AnalyzeLine(task, line, granularity);
    // The mark is one character, before every token.
    std::vector<Token> tokens = s.AnalyzeLine(task, line.substr(mark), granularity);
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
    return AnalyzeText(task, text, Granularity::Word);
}

std::vector<TextLine> Analyzer::AnalyzeText(Task task, const std::string& text, Granularity granularity) {
    // Even a text without lines asks for what Search and Full need.
    if (granularity != Granularity::Word) RequireSupport(_state->analyzer, *_models, task, granularity);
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
        analysed.tokens = Analyze(task, line, granularity);
        ShiftTokens(analysed, analysed.tokens);
        lines.push_back(std::move(analysed));
        byte = span.end;
    }
    return lines;
}

std::vector<Token> Analyzer::Segment(const std::string& sentence) { return Analyze(Task::Seg, sentence); }

std::vector<Token> Analyzer::SegmentAndTag(const std::string& sentence) { return Analyze(Task::SegPos, sentence); }

std::vector<Token> Analyzer::Segment(const std::string& sentence, Granularity granularity) {
    return Analyze(Task::Seg, sentence, granularity);
}

std::vector<Token> Analyzer::SegmentAndTag(const std::string& sentence, Granularity granularity) {
    return Analyze(Task::SegPos, sentence, granularity);
}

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
    RequireSupport(s.analyzer, *_models, Task::TokPos, Granularity::Word);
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
