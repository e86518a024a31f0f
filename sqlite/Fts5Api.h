#ifndef TARNEL_SQLITE_FTS5API_H
#define TARNEL_SQLITE_FTS5API_H

struct sqlite3;
struct fts5_api;

namespace tarnel::sqlite {

// The FTS5 interface of the connection, or nullptr without FTS5.
fts5_api* Fts5Of(sqlite3* db);

}  // namespace tarnel::sqlite

#endif
