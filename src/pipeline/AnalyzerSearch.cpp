/*
 * Serves the granularities beyond plain words. Full granularity goes straight to the line analysis
 * and is accepted for Seg alone. The search granularity segments as usual, adds sub-words to the
 * result and then removes those that the user dictionary lists as deleted. Word granularity passes
 * the plain result through unchanged. A task that the full or search granularity does not serve
 * throws std::invalid_argument before the text is analysed.
 */
#include <algorithm>
#include <stdexcept>

#include "pipeline/ImplAccess.h"
#include "pipeline/SubWords.h"
#include "pipeline/UserDictionaryImpl.h"
#include "tarnel/Analyzer.h"
#include "util/GbkText.h"

namespace tarnel {

namespace {

const char kFullSegOnly[] = "the full granularity serves only seg";

const tarnel::detail::SubWordLexicon& LexiconOf(const ModelSet& models, Encoding encoding) {
    return tarnel::detail::ImplAccess::Of(models).SubWords(encoding);
}

// A deleted word never comes out whole, not even inside a longer word.
void DropDeletedSubWords(const UserDictionary& words, Encoding encoding, std::vector<Token>& tokens) {
    const tarnel::detail::UserWordTrie& deleted = tarnel::detail::ImplAccess::Of(words).deleted;
    if (deleted.Empty()) return;
    tarnel::detail::GbkText codec;
    std::string gbk;
    const auto isDeleted = [&](const Token& token) {
        // Tokens not marked as sub-words stay, even when their text is in the deleted list.
        if (!token.subWord) return false;
        if (encoding == Encoding::Gbk) return deleted.Find(token.text) != nullptr;
        // The deleted words are looked up in GBK, so a UTF-8 token is converted first; one that
        // does not convert matches nothing and stays.
        return codec.ToGbk(token.text, gbk) && deleted.Find(gbk) != nullptr;
    };
    tokens.erase(std::remove_if(tokens.begin(), tokens.end(), isDeleted), tokens.end());
}

std::vector<Token> AtGranularity(const Analyzer& analyzer, Granularity granularity, bool tagged,
                                 std::vector<Token> words) {
    if (granularity == Granularity::Word) return words;
    std::vector<Token> tokens;
    tarnel::detail::AddSubWords(LexiconOf(analyzer.Models(), analyzer.TextEncoding()), words, tagged, tokens);
    DropDeletedSubWords(analyzer.UserWords(), analyzer.TextEncoding(), tokens);
    return tokens;
}

}  // namespace

std::vector<Token> Analyzer::Segment(const std::string& sentence, Granularity granularity) {
    if (granularity == Granularity::Full) return AnalyzeLine(Task::Seg, sentence, true);
    return AtGranularity(*this, granularity, false, Segment(sentence));
}

std::vector<Token> Analyzer::SegmentAndTag(const std::string& sentence, Granularity granularity) {
    if (granularity == Granularity::Full) throw std::invalid_argument(kFullSegOnly);
    return AtGranularity(*this, granularity, true, SegmentAndTag(sentence));
}

std::vector<TextLine> Analyzer::AnalyzeText(Task task, const std::string& text, Granularity granularity) {
    // Word leaves first because it sets no limit on the task here; the checks below concern the
    // other granularities.
    if (granularity == Granularity::Word) return AnalyzeText(task, text);
    if (granularity == Granularity::Full) {
        if (task != Task::Seg) throw std::invalid_argument(kFullSegOnly);
        return AnalyzeLines(task, text, true);
    }
    if (task != Task::Seg && task != Task::SegPos) {
        throw std::invalid_argument("the search granularity serves only seg and segpos");
    }
    const tarnel::detail::SubWordLexicon& lexicon = LexiconOf(Models(), TextEncoding());
    std::vector<TextLine> lines = AnalyzeText(task, text);
    std::vector<Token> tokens;
    for (TextLine& line : lines) {
        tarnel::detail::AddSubWords(lexicon, line.tokens, task == Task::SegPos, tokens);
        DropDeletedSubWords(UserWords(), TextEncoding(), tokens);
        // The swap leaves the line's old words in the buffer for the next round, so AddSubWords
        // has to replace what it finds there, not append to it.
        line.tokens.swap(tokens);
    }
    return lines;
}

}  // namespace tarnel
