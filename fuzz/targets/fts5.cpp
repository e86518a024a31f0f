// The FTS5 tokenizer's entry, as SQLite calls it: the extension registered
// on an in-memory connection, its tokenizer made through fts5_api with and
// without remove_diacritics, and xTokenize given the input. The first byte
// picks the tokenizer and the flags (document, query or aux); the rest is
// the text. Every term must lie inside the text and be UTF-8.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzReport.h"
#include "Fts5Api.h"
#include "robust/FuzzWorkspace.h"
#include "util/GbkText.h"

extern "C" int sqlite3_tarnelsqlite_init(sqlite3* db, char** message, const sqlite3_api_routines* api);

namespace {

struct Tokenizers {
    fts5_tokenizer calls{};
    Fts5Tokenizer* plain = nullptr;
    Fts5Tokenizer* bare = nullptr;
};

// Made once: a failure here is a broken set-up, not a finding.
const Tokenizers& Made() {
    static Tokenizers made = [] {
        Tokenizers tokenizers;
        sqlite3_auto_extension(reinterpret_cast<void (*)(void)>(sqlite3_tarnelsqlite_init));
        static sqlite3* db = nullptr;
        fts5_api* api = sqlite3_open(":memory:", &db) == SQLITE_OK ? tarnel::sqlite::Fts5Of(db) : nullptr;
        void* user = nullptr;
        const std::string models = tarnel::detail::FuzzWorkspace::Get().Path("data");
        const char* plain[] = {"models", models.c_str()};
        const char* bare[] = {"models", models.c_str(), "remove_diacritics", "1"};
        if (api == nullptr || api->xFindTokenizer(api, "tarnel", &user, &tokenizers.calls) != SQLITE_OK ||
            tokenizers.calls.xCreate(user, plain, 2, &tokenizers.plain) != SQLITE_OK ||
            tokenizers.calls.xCreate(user, bare, 4, &tokenizers.bare) != SQLITE_OK) {
            tarnel::detail::FuzzReport::Check("the tarnel tokenizer could not be made", 0);
        }
        return tokenizers;
    }();
    return made;
}

struct Seen {
    int length;
    std::string problem;
};

int OnTerm(void* context, int, const char* term, int size, int begin, int end) {
    Seen& seen = *static_cast<Seen*>(context);
    if (size <= 0 || !tarnel::detail::IsUtf8(std::string(term, static_cast<size_t>(size)))) {
        seen.problem = "a term that is empty or not UTF-8";
    } else if (begin < 0 || begin >= end || end > seen.length) {
        seen.problem = "a term's offsets [" + std::to_string(begin) + ", " + std::to_string(end) +
                       ") outside the text of " + std::to_string(seen.length) + " bytes";
    }
    return seen.problem.empty() ? SQLITE_OK : SQLITE_ERROR;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const Tokenizers& tokenizers = Made();
    const int flags[] = {FTS5_TOKENIZE_DOCUMENT, FTS5_TOKENIZE_QUERY, FTS5_TOKENIZE_AUX,
                         FTS5_TOKENIZE_QUERY | FTS5_TOKENIZE_PREFIX};
    Seen seen{static_cast<int>(size - 1), ""};
    const int result = tokenizers.calls.xTokenize(data[0] & 4 ? tokenizers.bare : tokenizers.plain, &seen,
                                                  flags[data[0] & 3], reinterpret_cast<const char*>(data + 1),
                                                  seen.length, OnTerm);
    if (seen.problem.empty() && result != SQLITE_OK) seen.problem = "xTokenize failed: " + std::to_string(result);
    return tarnel::detail::FuzzReport::Check(seen.problem, size);
}
