/* The C side of the analyser for the PostgreSQL parser (tarnel_parser.c). */
#ifndef TARNEL_POSTGRES_TARNELANALYSIS_H
#define TARNEL_POSTGRES_TARNELANALYSIS_H

#ifdef __cplusplus
extern "C" {
#endif

/* A token of a text: its bytes [begin, end), its POS tag, and whether it is
 * a sub-word of the word after it. */
typedef struct TarnelToken {
    int begin;
    int end;
    char tag[8];
    int subWord;
} TarnelToken;

/* The tokens of UTF-8 text at the search granularity, with the models of
 * directory (loaded once per process). Returns the count and a malloc'd
 * array in *tokens (free with free()), or -1 with a message in error. */
int TarnelAnalyze(const char* directory, const char* text, int length, TarnelToken** tokens, char* error,
                  int errorSize);

/* The index term of a token of length bytes, as the FTS5 tokenizer keeps it:
 * without the punctuation at its ends, case-folded and, with
 * removeDiacritics, without the diacritics of Latin letters. Returns its
 * length with a malloc'd, zero-ended copy in *term (free with free()), 0
 * with *term NULL for a token of punctuation alone, or -1 when out of
 * memory. */
int TarnelIndexTerm(const char* token, int length, int removeDiacritics, char** term);

/* The directory of the installed models. */
const char* TarnelInstalledModels(void);

#ifdef __cplusplus
}
#endif

#endif
