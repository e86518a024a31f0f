/*
 * Tests an FTS5 tokenizer, loaded into SQLite as an extension, through SQL alone. Database opens a
 * connection and turns the result or error of a statement into one string, so that a check is a
 * comparison of strings; Table builds the statement that creates an index with the tokenizer. The
 * tests insert rows, then look at them through MATCH, highlight and snippet, or list the stored
 * terms through an fts5vocab table. The last two share one database file between threads, each
 * thread with its own connection.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The model directory, put into the tokenizer arguments by Table and given to tarnel_models
// directly.
const std::string kData = std::string(TARNEL_SOURCE_DIR) + "/data";

// A connection with the extension loaded.
class Database {
public:
    // The checks are EXPECT because the ASSERT macros return from the function, which a
    // constructor does not allow. The busy timeout of 60 seconds lets a connection wait for
    // another one's write lock instead of failing at once, which the thread tests need. SQLite
    // keeps extension loading off until it is enabled, so that call must come before the load.
    explicit Database(const std::string& path = ":memory:") {
        EXPECT_EQ(sqlite3_open(path.c_str(), &_db), SQLITE_OK);
        sqlite3_busy_timeout(_db, 60000);
        sqlite3_enable_load_extension(_db, 1);
        char* message = nullptr;
        EXPECT_EQ(sqlite3_load_extension(_db, TARNEL_SQLITE_MODULE, nullptr, &message), SQLITE_OK)
            << (message ? message : "");
        sqlite3_free(message);
    }
    ~Database() { sqlite3_close(_db); }

    // The rows of sql, fields joined by '|', rows by '\n'; the error message
    // after "error: " when it fails.
    std::string Query(const std::string& sql, const std::vector<std::string>& texts = {}) {
        // Only the first statement in sql is run. A statement without rows gives "", so "" is also
        // what a successful CREATE or INSERT returns.
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            return std::string("error: ") + sqlite3_errmsg(_db);
        }
        // SQLite numbers parameters from 1, so texts[0] is bound to ?1.
        for (size_t i = 0; i < texts.size(); ++i) {
            sqlite3_bind_text(statement, static_cast<int>(i + 1), texts[i].data(), static_cast<int>(texts[i].size()),
                              SQLITE_TRANSIENT);
        }
        std::string rows;
        int step;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                if (c > 0) rows += '|';
                // The text pointer is null for an SQL NULL, which must not be appended to a string
                // as it is.
                const unsigned char* text = sqlite3_column_text(statement, c);
                rows += text ? reinterpret_cast<const char*>(text) : "NULL";
            }
            rows += '\n';
        }
        // A failure after some rows replaces them, so a partial result is never taken for a whole
        // one.
        if (step != SQLITE_DONE) rows = std::string("error: ") + sqlite3_errmsg(_db);
        // An open statement would keep sqlite3_close in the destructor from closing the
        // connection.
        sqlite3_finalize(statement);
        return rows;
    }

private:
    sqlite3* _db = nullptr;
};

// The arguments follow the quoted path directly, so they begin with a space: " mode word" ends the
// tokenize option with "' mode word". The path stands in single quotes inside the double-quoted
// option, so it can hold neither kind of quote.
std::string Table(const std::string& name, const std::string& arguments = "") {
    return "CREATE VIRTUAL TABLE " + name + " USING fts5(body, tokenize=\"tarnel models '" + kData + "'" + arguments +
           "\")";
}

class Fts5Tokenizer : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so each starts with its own database in
    // memory. The rows get the rowids 1 to 4 in the order written here, and the expected results
    // count on that.
    void SetUp() override {
        ASSERT_EQ(_db.Query(Table("docs")), "");
        ASSERT_EQ(_db.Query("INSERT INTO docs VALUES ('北京市长在上海市。'), ('我爱北京天安门。'), "
                            "('The iPhone costs $999, THE END.'), ('中华人民共和国成立了。')"),
                  "");
    }

    Database _db;
};

// A query is cut by the same tokenizer as the rows. 人民 finds row 4 from inside 中华人民共和国, and the
// whole word finds it too. Quotes make a phrase, whose words must follow each other in order: 北京
// 天安门 matches row 2, the reverse nothing.
TEST_F(Fts5Tokenizer, MatchFindsWordsAndTheWordsInsideThem) {
    const struct {
        const char* query;
        const char* rows;
    } cases[] = {
        {"北京", "1\n2\n"},
        {"上海", "1\n"},
        {"人民", "4\n"},
        {"共和国", "4\n"},
        {"中华人民共和国", "4\n"},
        {"iphone", "3\n"},
        {"IPHONE", "3\n"},
        {"\"北京 天安门\"", "2\n"},
        {"\"天安门 北京\"", ""},
        {"北京 AND 上海", "1\n"},
        {"天津", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(_db.Query("SELECT rowid FROM docs WHERE docs MATCH ?1 ORDER BY rowid", {c.query}), c.rows) << c.query;
    }
}

// The marks wrap a matched word; a matched sub-word marks its whole word.
TEST_F(Fts5Tokenizer, HighlightAndSnippetWrapTheMatchedBytes) {
    EXPECT_EQ(_db.Query("SELECT highlight(docs, 0, '[', ']') FROM docs WHERE docs MATCH '北京 OR 上海' ORDER BY rowid"),
              "[北京]市长在[上海市]。\n我爱[北京]天安门。\n");
    EXPECT_EQ(_db.Query("SELECT highlight(docs, 0, '[', ']') FROM docs WHERE docs MATCH 'iphone'"),
              "The [iPhone] costs $999, THE END.\n");
    // The snippet is limited to 2 tokens, so 我爱 before 北京 gives way to the dots.
    EXPECT_EQ(_db.Query("SELECT snippet(docs, 0, '[', ']', '...', 2) FROM docs WHERE docs MATCH '天安门'"),
              "...北京[天安门]。\n");
}

// The 'row' form of fts5vocab has one row per distinct term, so The and THE show up as one "the".
// The test term < 'z' leaves out the Chinese terms, whose UTF-8 bytes sort after the ASCII
// letters.
TEST_F(Fts5Tokenizer, TermsAreLowerCasedWithoutPunctuation) {
    ASSERT_EQ(_db.Query("CREATE VIRTUAL TABLE terms USING fts5vocab(docs, 'row')"), "");
    // A number is no word to cut: 999 gives no 99.
    EXPECT_EQ(_db.Query("SELECT group_concat(term, ' ') FROM terms WHERE term < 'z'"), "999 costs end iphone the\n");
    EXPECT_EQ(_db.Query("SELECT count(*) FROM terms WHERE term IN ('。', ',', '$', 'The')"), "0\n");
}

// Pictographs are symbols, but terms: people search for them.
TEST(Fts5TokenizerTerms, EmojiAreTerms) {
    Database db;
    ASSERT_EQ(db.Query(Table("docs")), "");
    ASSERT_EQ(db.Query("INSERT INTO docs VALUES ('今天很开心😀！'), ('今天很开心！')"), "");
    EXPECT_EQ(db.Query("SELECT rowid FROM docs WHERE docs MATCH '\"😀\"'"), "1\n");
}

// The marks go around ６２％ but not around ６２２, so the number is matched whole. The term is stored
// in its full-width form, as the last check shows.
TEST(Fts5TokenizerTerms, PercentSignsStayWithTheirNumbers) {
    Database db;
    ASSERT_EQ(db.Query(Table("docs")), "");
    ASSERT_EQ(db.Query("INSERT INTO docs VALUES ('增长６２％，公元６２２年。')"), "");
    EXPECT_EQ(db.Query("SELECT highlight(docs, 0, '[', ']') FROM docs WHERE docs MATCH '\"６２％\"'"),
              "增长[６２％]，公元６２２年。\n");
    ASSERT_EQ(db.Query("CREATE VIRTUAL TABLE terms USING fts5vocab(docs, 'row')"), "");
    EXPECT_EQ(db.Query("SELECT count(*) FROM terms WHERE term = '６２％'"), "1\n");
}

// Sub-words come only from words: a query for a piece of a number finds
// nothing, and traditional text is found by the words inside its words.
TEST(Fts5TokenizerTerms, SubWordsComeOnlyFromWords) {
    Database db;
    ASSERT_EQ(db.Query(Table("docs")), "");
    ASSERT_EQ(db.Query("INSERT INTO docs VALUES ('价格3.14元'), ('增长1.5%'), ('臺北市政府'), ('北京市')"), "");
    const struct {
        const char* query;
        const char* rows;
    } cases[] = {
        {"14", ""}, {"\"3.14\"", "1\n"}, {"价格", "1\n"}, {"5", ""}, {"\"1.5%\"", "2\n"},
        {"臺北", "3\n"}, {"北京", "4\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(db.Query("SELECT rowid FROM docs WHERE docs MATCH ?1 ORDER BY rowid", {c.query}), c.rows) << c.query;
    }
}

// A Latin word with diacritics is one term, case-folded with Unicode's
// simple folding; remove_diacritics, as unicode61 names it, drops the marks.
TEST(Fts5TokenizerTerms, LatinWordsAreWholeAndCaseFolded) {
    const char* const kText = "Café CAFÉ in Zürich, Straße İstanbul, naïve résumé。";
    const struct {
        const char* arguments;
        const char* terms;
    } tables[] = {
        {"", "café in naïve résumé straße zürich İstanbul"},
        {" remove_diacritics 1", "cafe in istanbul naive resume straße zurich"},
        {" remove_diacritics 2", "cafe in istanbul naive resume straße zurich"},
        {" remove_diacritics 0", "café in naïve résumé straße zürich İstanbul"},
    };
    for (const auto& table : tables) {
        Database db;
        ASSERT_EQ(db.Query(Table("docs", table.arguments)), "") << table.arguments;
        ASSERT_EQ(db.Query("INSERT INTO docs VALUES (?1)", {kText}), "");
        ASSERT_EQ(db.Query("CREATE VIRTUAL TABLE terms USING fts5vocab(docs, 'row')"), "");
        EXPECT_EQ(db.Query("SELECT group_concat(term, ' ') FROM terms"), std::string(table.terms) + "\n")
            << table.arguments;
    }
    // Folding applies to the query as well, so CAFÉ and café mark the same two words. A plain cafe
    // finds them only when the marks are dropped from the index.
    const struct {
        const char* arguments;
        const char* query;
        const char* highlight;
    } matches[] = {
        {"", "café", "[Café] [CAFÉ] in Zürich"},
        {"", "CAFÉ", "[Café] [CAFÉ] in Zürich"},
        {"", "zürich", "Café CAFÉ in [Zürich]"},
        {"", "ZÜRICH", "Café CAFÉ in [Zürich]"},
        {"", "cafe", ""},
        {" remove_diacritics 1", "cafe", "[Café] [CAFÉ] in Zürich"},
        {" remove_diacritics 1", "ZURICH", "Café CAFÉ in [Zürich]"},
    };
    for (const auto& match : matches) {
        Database db;
        ASSERT_EQ(db.Query(Table("docs", match.arguments)), "");
        ASSERT_EQ(db.Query("INSERT INTO docs VALUES ('Café CAFÉ in Zürich')"), "");
        // An empty highlight stands for no row at all, so it gets no line end.
        const std::string rows = match.highlight[0] == '\0' ? "" : std::string(match.highlight) + "\n";
        EXPECT_EQ(db.Query("SELECT highlight(docs, 0, '[', ']') FROM docs WHERE docs MATCH ?1", {match.query}), rows)
            << match.arguments << " " << match.query;
    }
}

// In word mode the sub-words are left out: 上海 no longer finds 上海市, as it does in the fixture's
// table. An unknown option and a value out of range both make the CREATE fail, so the name odd is
// still free for the second try.
TEST(Fts5TokenizerOptions, WordModeAndBadArguments) {
    Database db;
    ASSERT_EQ(db.Query(Table("words", " mode word")), "");
    ASSERT_EQ(db.Query("INSERT INTO words VALUES ('北京市长在上海市。')"), "");
    EXPECT_EQ(db.Query("SELECT count(*) FROM words WHERE words MATCH '上海'"), "0\n");
    EXPECT_EQ(db.Query("SELECT count(*) FROM words WHERE words MATCH '上海市'"), "1\n");
    EXPECT_EQ(db.Query(Table("odd", " colour red")), "error: error in tokenizer constructor");
    EXPECT_EQ(db.Query(Table("odd", " remove_diacritics 3")), "error: error in tokenizer constructor");
}

// FTS5 gives its own message for a tokenizer that cannot be made;
// tarnel_models() names the file.
TEST(Fts5TokenizerOptions, MissingModelsFailWithAnSqlError) {
    Database db;
    EXPECT_EQ(db.Query("CREATE VIRTUAL TABLE bad USING fts5(body, tokenize=\"tarnel models '/nonexistent/models'\")"),
              "error: error in tokenizer constructor");
    EXPECT_EQ(db.Query("SELECT tarnel_models('/nonexistent/models')"),
              "error: tarnel: Can not open the Model File: /nonexistent/models/binarySource");
    EXPECT_EQ(db.Query("SELECT tarnel_models(?1)", {kData}), kData + "\n");
    // The connection still works.
    EXPECT_EQ(db.Query("SELECT 1"), "1\n");
}

// The words on both sides of the bad bytes are still found, and some term holds U+FFFD, the
// replacement character. The four small rows take the rowids 1 to 4, the NULL and the empty ones
// included, so the big row is 5.
TEST(Fts5TokenizerInput, BadRowsAreIndexedWithoutACrash) {
    Database db;
    ASSERT_EQ(db.Query(Table("docs")), "");
    // Not UTF-8: a lone continuation byte and a cut-off sequence.
    ASSERT_EQ(db.Query("INSERT INTO docs VALUES (CAST(X'E58C97E4BAAC80E4B88AE6B5B7E5' AS TEXT)), (NULL), (''), ('  ')"),
              "");
    EXPECT_EQ(db.Query("SELECT rowid FROM docs WHERE docs MATCH '北京'"), "1\n");
    EXPECT_EQ(db.Query("SELECT count(*) FROM docs WHERE docs MATCH '上海'"), "1\n");
    ASSERT_EQ(db.Query("CREATE VIRTUAL TABLE terms USING fts5vocab(docs, 'row')"), "");
    EXPECT_EQ(db.Query("SELECT count(*) > 0 FROM terms WHERE instr(term, char(65533)) > 0"), "1\n");

    // A 10 MB row: lines of white space, Chinese lines, and a line of
    // 200 kB without a break with the word at its end.
    std::string big;
    while (big.size() < 9700000) big += std::string(999, ' ') + "\n";
    while (big.size() < 9800000) big += "今天天气很好，我们去公园散步。\n";
    while (big.size() < 10000000) big += "今天天气很好我们去公园散步";
    // The word occurs nowhere else in the row, so the highlight may add just one pair of marks:
    // two characters more than the body.
    big += "天安门";
    ASSERT_EQ(db.Query("INSERT INTO docs VALUES (?1)", {big}), "");
    EXPECT_EQ(db.Query("SELECT rowid, length(highlight(docs, 0, '[', ']')) - length(body) FROM docs "
                       "WHERE docs MATCH '天安门'"),
              "5|2\n");
    // The last five characters are the word in its marks, so the byte offsets still hold at the
    // very end of the row.
    EXPECT_EQ(db.Query("SELECT substr(highlight(docs, 0, '[', ']'), -5) FROM docs WHERE docs MATCH '天安门'"),
              "[天安门]\n");
}

// Connections on several threads index into one file at once over the one
// model set of the process.
TEST(Fts5TokenizerThreads, SeveralConnectionsIndexAtOnce) {
    // mkdtemp writes the final name over the X's in place, so it needs a string that can be
    // changed.
    std::string pattern = (fs::temp_directory_path() / "tarnel-fts5-XXXXXX").string();
    ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
    const std::string path = pattern + "/index.db";
    {
        // The scope closes this connection before the threads open theirs, with the table already
        // in the file.
        Database db(path);
        ASSERT_EQ(db.Query(Table("docs")), "");
    }
    const int kThreads = 4;
    const int kRows = 25;
    // Each thread writes only its own element and the vector is not resized, so no lock is needed.
    // The elements are read after the joins.
    std::vector<std::string> failures(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value, since the loop changes it while the threads run; the rest is
        // captured by reference and outlives them, as they are joined below.
        threads.emplace_back([&, t] {
            Database db(path);
            for (int r = 0; r < kRows; ++r) {
                const std::string result =
                    db.Query("INSERT INTO docs VALUES (?1)", {"第" + std::to_string(t) + "组北京市人民政府发布通知。"});
                if (!result.empty()) failures[t] = result;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (const std::string& failure : failures) EXPECT_EQ(failure, "");
    Database db(path);
    // Every row holds both words, so each query must count 4 * 25 = 100 rows; a lost insert would
    // lower the count.
    EXPECT_EQ(db.Query("SELECT count(*) FROM docs WHERE docs MATCH '北京'"), std::to_string(kThreads * kRows) + "\n");
    EXPECT_EQ(db.Query("SELECT count(*) FROM docs WHERE docs MATCH '政府'"), std::to_string(kThreads * kRows) + "\n");
    fs::remove_all(pattern);
}

// Eight writers on one database in WAL mode, each on its own connection:
// every row is found afterwards by a term of its own, and the index
// matches its rows.
TEST(Fts5TokenizerThreads, EightWritersOnOneWalDatabase) {
    std::string pattern = (fs::temp_directory_path() / "tarnel-fts5-wal-XXXXXX").string();
    ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
    const std::string path = pattern + "/index.db";
    {
        Database db(path);
        // SQLite records WAL mode in the database file, so the writers' connections find it set.
        ASSERT_EQ(db.Query("PRAGMA journal_mode=WAL"), "wal\n");
        ASSERT_EQ(db.Query(Table("docs")), "");
    }
    const int kThreads = 8;
    const int kRows = 25;
    // The term of a row: a Latin word of its own, as letters (digits would
    // give sub-words), after a word with a diacritic.
    auto term = [](int thread, int row) { return std::string("w") + char('a' + thread) + char('a' + row); };
    std::vector<std::string> failures(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            Database db(path);
            // A writer stops at its first error, so that a later insert does not overwrite the
            // message.
            for (int r = 0; r < kRows && failures[t].empty(); ++r) {
                failures[t] = db.Query("INSERT INTO docs VALUES (?1)",
                                       {"北京市人民政府发布通知：Café " + term(t, r) + "。"});
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (const std::string& failure : failures) EXPECT_EQ(failure, "");
    Database db(path);
    // The lost terms are gathered, so one failure lists them all instead of stopping at the first.
    std::string missing;
    for (int t = 0; t < kThreads; ++t) {
        for (int r = 0; r < kRows; ++r) {
            if (db.Query("SELECT count(*) FROM docs WHERE docs MATCH ?1", {term(t, r)}) != "1\n") missing += " " + term(t, r);
        }
    }
    EXPECT_EQ(missing, "");
    const std::string all = std::to_string(kThreads * kRows) + "\n";
    EXPECT_EQ(db.Query("SELECT count(*) FROM docs"), all);
    EXPECT_EQ(db.Query("SELECT count(*) FROM docs WHERE docs MATCH '政府 AND café'"), all);
    // This is an FTS5 command, not a row: it compares the index with the stored text and fails if
    // they differ.
    EXPECT_EQ(db.Query("INSERT INTO docs(docs) VALUES ('integrity-check')"), "");
    fs::remove_all(pattern);
}

}  // namespace
