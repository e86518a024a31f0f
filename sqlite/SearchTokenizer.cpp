#include "SearchTokenizer.h"

#include <string_view>

#include "IndexTerm.h"
#include "util/TextPieces.h"

namespace tarnel::sqlite {

SearchTokenizer::SearchTokenizer(std::shared_ptr<const tarnel::ModelSet> models, const TokenizerOptions& options)
    : _analyzer(std::move(models), tarnel::Encoding::Utf8), _options(options) {
    // The web rules keep a Latin word whole (café, Zürich) and a number,
    // time or address one term.
    _analyzer.SetRules(tarnel::Rules::Web);
}

int SearchTokenizer::Tokenize(const char* text, size_t length, bool words, const OnTerm& onTerm) {
    if (text == nullptr || length == 0) return 0;
    tarnel::detail::CutIntoPieces(std::string_view(text, length), kMostPieceBytes, _pieces);
    const tarnel::Granularity granularity = words ? tarnel::Granularity::Word : _options.documents;
    for (const std::pair<size_t, size_t>& piece : _pieces) {
        const int result = TokenizePiece(text, piece.first, piece.second, granularity, onTerm);
        if (result != 0) return result;
    }
    return 0;
}

int SearchTokenizer::TokenizePiece(const char* text, size_t begin, size_t end, tarnel::Granularity granularity,
                                   const OnTerm& onTerm) {
    const std::string piece(text + begin, end - begin);
    // A word and the sub-words before it share one position: the first
    // term of each such group takes a new one.
    bool groupOpen = false;
    for (const tarnel::Token& token : _analyzer.Segment(piece, granularity)) {
        size_t first = 0;
        size_t last = 0;
        if (tarnel::index::IndexTerm(token.text, _options.terms, _term, first, last)) {
            const int result = onTerm(_term, begin + token.begin + first, begin + token.begin + last, groupOpen);
            if (result != 0) return result;
            groupOpen = true;
        }
        if (!token.subWord) groupOpen = false;
    }
    return 0;
}

}  // namespace tarnel::sqlite
