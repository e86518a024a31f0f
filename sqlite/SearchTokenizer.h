#ifndef TARNEL_SQLITE_SEARCHTOKENIZER_H
#define TARNEL_SQLITE_SEARCHTOKENIZER_H

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <tarnel/tarnel.h>

#include "TokenizerOptions.h"

namespace tarnel::sqlite {

// The tokenizer of one FTS5 table on one connection: an Analyzer of its own
// over the models the process shares.
class SearchTokenizer {
public:
    // A term with its byte offsets into the text; colocated when it shares
    // the position of the term before it (a word and its sub-words).
    typedef std::function<int(const std::string& term, size_t begin, size_t end, bool colocated)> OnTerm;

    SearchTokenizer(std::shared_ptr<const tarnel::ModelSet> models, const TokenizerOptions& options);

    // Calls onTerm for every term of text (UTF-8, of any size), documents
    // at the options' granularity and, with words, as words; stops at, and
    // returns, the first result of onTerm other than 0.
    int Tokenize(const char* text, size_t length, bool words, const OnTerm& onTerm);

private:
    int TokenizePiece(const char* text, size_t begin, size_t end, tarnel::Granularity granularity,
                      const OnTerm& onTerm);

    // The analyser's room for a line: the longest piece it is given.
    static const size_t kMostPieceBytes = 4096;

    tarnel::Analyzer _analyzer;
    TokenizerOptions _options;
    std::vector<std::pair<size_t, size_t>> _pieces;
    std::string _term;
};

}  // namespace tarnel::sqlite

#endif
