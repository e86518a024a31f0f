/*
 * A C interface over the analyser and the index terms, for a PostgreSQL backend. A text is cut
 * into pieces, each piece is analysed, and the tokens go back as one array with byte offsets into
 * the whole text. Results are allocated with malloc, so that C code can release them with free.
 * Failures come back as -1.
 */
#include "TarnelAnalysis.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <tarnel/tarnel.h>

#include "IndexTerm.h"
#include "util/TextPieces.h"

namespace {

// A backend is one thread: one Analyzer per model directory.
// Throws LoadFailure when the models or the dictionary cannot be loaded.
tarnel::Analyzer& AnalyzerOf(const std::string& directory) {
    static std::map<std::string, std::unique_ptr<tarnel::Analyzer>> analyzers;
    // The lookup leaves an empty entry for a new directory. If loading throws, the entry stays
    // empty and the next call tries to load again.
    std::unique_ptr<tarnel::Analyzer>& analyzer = analyzers[directory];
    if (analyzer) return *analyzer;
    // Segmentation, POS tagging and the search lexicon.
    analyzer.reset(
        new tarnel::Analyzer(tarnel::ModelSet::Load(directory, tarnel::ModelParts::Chinese()), tarnel::Encoding::Utf8));
    // The web rules keep a Latin word whole (café, Zürich) and a number,
    // time or address one token.
    analyzer->SetRules(tarnel::Rules::Web);
    return *analyzer;
}

void Fail(const std::string& message, char* error, int errorSize) {
    if (errorSize <= 0) return;
    // A longer message is cut to errorSize - 1 bytes; strncpy writes no terminator then, so the
    // next line sets it.
    std::strncpy(error, message.c_str(), static_cast<size_t>(errorSize) - 1);
    error[errorSize - 1] = '\0';
}

}  // namespace

extern "C" int TarnelAnalyze(const char* directory, const char* text, int length, TarnelToken** tokens, char* error,
                             int errorSize) {
    *tokens = nullptr;
    try {
        tarnel::Analyzer& analyzer = AnalyzerOf(directory);
        std::vector<TarnelToken> found;
        std::vector<std::pair<size_t, size_t>> pieces;
        tarnel::detail::CutIntoPieces(std::string_view(text, static_cast<size_t>(length)), 4096, pieces);
        for (const std::pair<size_t, size_t>& piece : pieces) {
            const std::string line(text + piece.first, piece.second - piece.first);
            for (const tarnel::Token& token : analyzer.SegmentAndTag(line, tarnel::Granularity::Search)) {
                TarnelToken out;
                // Token offsets count from the start of the piece: a token at byte 6 of a piece
                // that starts at 4096 begins at 4102.
                out.begin = static_cast<int>(piece.first + token.begin);
                out.end = static_cast<int>(piece.first + token.end);
                std::strncpy(out.tag, token.tag.c_str(), sizeof out.tag - 1);
                out.tag[sizeof out.tag - 1] = '\0';
                out.subWord = token.subWord ? 1 : 0;
                found.push_back(out);
            }
        }
        *tokens = static_cast<TarnelToken*>(std::malloc((found.size() + 1) * sizeof(TarnelToken)));
        // The array has room for one token more than was found, so a text without tokens never
        // asks malloc for 0 bytes, where a null result would look like lack of memory.
        if (*tokens == nullptr) {
            Fail("out of memory", error, errorSize);
            return -1;
        }
        if (!found.empty()) std::memcpy(*tokens, found.data(), found.size() * sizeof(TarnelToken));
        return static_cast<int>(found.size());
    } catch (const std::exception& failure) {
        // No exception crosses into the server; a LoadFailure's text is its LoadError described.
        Fail(failure.what(), error, errorSize);
        return -1;
    }
}

// Returns the term's length in bytes without its terminator, 0 with a null term for a token that
// is left out of the index, and -1 on failure.
extern "C" int TarnelIndexTerm(const char* token, int length, int removeDiacritics, char** term) {
    *term = nullptr;
    try {
        tarnel::index::TermOptions options;
        options.removeDiacritics = removeDiacritics != 0;
        std::string found;
        size_t begin = 0;
        size_t end = 0;
        if (!tarnel::index::IndexTerm(std::string(token, static_cast<size_t>(length)), options, found, begin, end)) {
            return 0;
        }
        *term = static_cast<char*>(std::malloc(found.size() + 1));
        if (*term == nullptr) return -1;
        std::memcpy(*term, found.c_str(), found.size() + 1);
        return static_cast<int>(found.size());
    } catch (const std::exception&) {
        return -1;
    }
}

extern "C" const char* TarnelInstalledModels(void) {
    // Static, so the pointer returned stays valid after the call; the directory is looked up on
    // the first call and kept from then on.
    static const std::string directory = tarnel::ModelSet::InstalledDirectory();
    return directory.c_str();
}
