// The loadable SQLite extension: registers the FTS5 tokenizer "tarnel" on
// every connection that loads it.
#include <sqlite3ext.h>

#include <exception>
#include <memory>
#include <new>
#include <string>

#include "Fts5Api.h"
#include "SearchTokenizer.h"
#include "SharedModels.h"
#include "TokenizerOptions.h"

SQLITE_EXTENSION_INIT1

namespace {

using tarnel::sqlite::SearchTokenizer;

// FTS5 shows its own message for a constructor that fails; the reason goes
// to the SQLite error log, which names the file.
int Create(void*, const char** arguments, int count, Fts5Tokenizer** out) {
    *out = nullptr;
    try {
        tarnel::sqlite::TokenizerOptions options;
        std::string reason;
        if (!options.Parse(arguments, count, reason)) {
            sqlite3_log(SQLITE_ERROR, "%s", reason.c_str());
            return SQLITE_ERROR;
        }
        std::shared_ptr<const tarnel::ModelSet> models = tarnel::sqlite::SharedModels(options.models);
        *out = reinterpret_cast<Fts5Tokenizer*>(new SearchTokenizer(models, options));
        return SQLITE_OK;
    } catch (const std::bad_alloc&) {
        return SQLITE_NOMEM;
    } catch (const std::exception& failure) {
        // A LoadFailure's text is its LoadError described.
        sqlite3_log(SQLITE_ERROR, "tarnel tokenizer: %s", failure.what());
        return SQLITE_ERROR;
    }
}

void Delete(Fts5Tokenizer* tokenizer) { delete reinterpret_cast<SearchTokenizer*>(tokenizer); }

int Tokenize(Fts5Tokenizer* tokenizer, void* context, int flags, const char* text, int length,
             int (*onToken)(void*, int, const char*, int, int, int)) {
    try {
        // highlight() and snippet() mark the first term of a position, its
        // colocated ones never: the words alone give them the same
        // positions and mark the whole word around a matched sub-word.
        const bool words = (flags & (FTS5_TOKENIZE_QUERY | FTS5_TOKENIZE_AUX)) != 0;
        return reinterpret_cast<SearchTokenizer*>(tokenizer)->Tokenize(
            text, length < 0 ? 0 : static_cast<size_t>(length), words,
            [&](const std::string& term, size_t begin, size_t end, bool colocated) {
                return onToken(context, colocated ? FTS5_TOKEN_COLOCATED : 0, term.data(), static_cast<int>(term.size()),
                               static_cast<int>(begin), static_cast<int>(end));
            });
    } catch (const std::bad_alloc&) {
        return SQLITE_NOMEM;
    } catch (const std::exception& failure) {
        sqlite3_log(SQLITE_ERROR, "tarnel tokenizer: %s", failure.what());
        return SQLITE_ERROR;
    }
}

// tarnel_models(DIR): loads the models of DIR (the installed ones without
// an argument) as the tokenizer does and gives the directory; an SQL error
// naming the file when they cannot be loaded, which FTS5 does not pass on
// from a tokenizer's constructor.
void LoadModels(sqlite3_context* context, int count, sqlite3_value** values) {
    try {
        tarnel::sqlite::TokenizerOptions options;
        if (count > 0 && sqlite3_value_type(values[0]) != SQLITE_NULL) {
            options.models = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
        }
        tarnel::sqlite::SharedModels(options.models);
        sqlite3_result_text(context, options.models.c_str(), -1, SQLITE_TRANSIENT);
    } catch (const tarnel::LoadFailure& failure) {
        const std::string message = "tarnel: " + failure.Error().Describe();
        sqlite3_result_error(context, message.c_str(), -1);
    } catch (const std::exception& failure) {
        sqlite3_result_error(context, failure.what(), -1);
    }
}

}  // namespace

// The entry point SQLite derives from the file name libtarnel_sqlite.so.
extern "C" __attribute__((visibility("default"))) int sqlite3_tarnelsqlite_init(sqlite3* db, char** message,
                                                                               const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    fts5_api* fts5 = tarnel::sqlite::Fts5Of(db);
    if (fts5 == nullptr || fts5->iVersion < 2) {
        *message = sqlite3_mprintf("the tarnel tokenizer needs FTS5 (version 2 or later)");
        return SQLITE_ERROR;
    }
    fts5_tokenizer tokenizer = {Create, Delete, Tokenize};
    const int created = fts5->xCreateTokenizer(fts5, "tarnel", nullptr, &tokenizer, nullptr);
    if (created != SQLITE_OK) return created;
    for (int arguments : {0, 1}) {
        const int made = sqlite3_create_function(db, "tarnel_models", arguments, SQLITE_UTF8, nullptr, LoadModels,
                                                 nullptr, nullptr);
        if (made != SQLITE_OK) return made;
    }
    return SQLITE_OK;
}
