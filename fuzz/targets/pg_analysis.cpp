// The C entry under the PostgreSQL parser and dictionary: tarnel_start and
// tarnel_fold_lexize need a running server, so the target calls what they
// call, TarnelAnalyze and TarnelIndexTerm. The first byte's low bit picks
// the dictionary's term (the next bit: remove_diacritics) or the parser's
// tokens; the rest is the text. The tokens must be what tarnel_gettoken
// walks: words in order without overlaps, each sub-word inside the word
// after it, every offset inside the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzReport.h"
#include "TarnelAnalysis.h"
#include "robust/FuzzWorkspace.h"
#include "util/GbkText.h"

namespace {

std::string CheckTerm(const char* text, int length, bool removeDiacritics) {
    char* term = nullptr;
    const int size = TarnelIndexTerm(text, length, removeDiacritics ? 1 : 0, &term);
    std::string problem;
    if (size < 0) {
        problem = "TarnelIndexTerm failed";
    } else if ((size == 0) != (term == nullptr) || (term != nullptr && term[size] != '\0')) {
        problem = "a term whose length is not its text's";
    } else if (term != nullptr && !tarnel::detail::IsUtf8(std::string(term, static_cast<size_t>(size)))) {
        problem = "a term that is not UTF-8";
    }
    std::free(term);
    return problem;
}

std::string CheckTokens(const TarnelToken* tokens, int count, int length) {
    int wordEnd = 0;
    for (int i = 0; i < count; ++i) {
        const TarnelToken& token = tokens[i];
        if (token.begin < 0 || token.begin >= token.end || token.end > length) return "a token outside the text";
        if (std::memchr(token.tag, '\0', sizeof token.tag) == nullptr) return "a tag without its zero";
        if (token.subWord) {
            int word = i + 1;
            while (word < count && tokens[word].subWord) ++word;
            if (word == count || token.begin < tokens[word].begin || token.end > tokens[word].end) {
                return "a sub-word outside the word after it";
            }
        } else {
            if (token.begin < wordEnd) return "words out of order or overlapping";
            wordEnd = token.end;
        }
    }
    return "";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const std::string models = tarnel::detail::FuzzWorkspace::Get().Path("data");
    const char* text = reinterpret_cast<const char*>(data + 1);
    const int length = static_cast<int>(size - 1);
    if (data[0] & 1) return tarnel::detail::FuzzReport::Check(CheckTerm(text, length, (data[0] & 2) != 0), size);
    TarnelToken* tokens = nullptr;
    char error[512];
    const int count = TarnelAnalyze(models.c_str(), text, length, &tokens, error, sizeof error);
    const std::string problem = count < 0 ? std::string("TarnelAnalyze failed: ") + error : CheckTokens(tokens, count, length);
    std::free(tokens);
    return tarnel::detail::FuzzReport::Check(problem, size);
}
