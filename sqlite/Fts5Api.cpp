/*
 * Gets the FTS5 interface through SQL: fts5() writes it to the address bound as its argument.
 */
#include "Fts5Api.h"

#include <sqlite3ext.h>

SQLITE_EXTENSION_INIT3

namespace tarnel::sqlite {

fts5_api* Fts5Of(sqlite3* db) {
    fts5_api* api = nullptr;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT fts5(?1)", -1, &statement, nullptr) == SQLITE_OK) {
        // FTS5 accepts the pointer only under this exact type name.
        sqlite3_bind_pointer(statement, 1, static_cast<void*>(&api), "fts5_api_ptr", nullptr);
        sqlite3_step(statement);
    }
    sqlite3_finalize(statement);
    return api;
}

}  // namespace tarnel::sqlite
