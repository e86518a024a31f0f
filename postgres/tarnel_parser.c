/*
 * The text-search parser "tarnel": Chinese words at the search granularity
 * (each word after the words of the lexicon inside it), token types by POS
 * class, and a headline that shows each word once.
 */
#include "postgres.h"

#include "fmgr.h"
#include "mb/pg_wchar.h"
#include "miscadmin.h"
#include "tsearch/ts_public.h"
#include "utils/builtins.h"
#include "utils/fmgrprotos.h"
#include "utils/guc.h"

#include "TarnelAnalysis.h"

PG_MODULE_MAGIC;

/*
 * Token types. ts_headline's default marking replaces or skips tokens of
 * types 5, 13, 15, 16 and 17 and takes 12 for white space, so those numbers
 * are left out and 12 is the white space.
 */
enum {
	NOUN = 1, VERB = 2, ADJ = 3, ADVERB = 4, PRONOUN = 6, NUMERAL = 7,
	CLASSIFIER = 8, PREP = 9, CONJ = 10, PARTICLE = 11, BLANK = 12,
	MODAL = 14, PUNCT = 18, TIME = 19, PLACE = 20, IDIOM = 21, OTHER = 22,
	SUBWORD = 23
};

static const struct { int id; const char *alias; const char *descr; } token_types[] = {
	{NOUN, "noun", "Noun, name"}, {VERB, "verb", "Verb"}, {ADJ, "adj", "Adjective"},
	{ADVERB, "adverb", "Adverb"}, {PRONOUN, "pronoun", "Pronoun"}, {NUMERAL, "numeral", "Numeral"},
	{CLASSIFIER, "classifier", "Classifier"}, {PREP, "prep", "Preposition"},
	{CONJ, "conj", "Conjunction"}, {PARTICLE, "particle", "Particle"}, {BLANK, "blank", "Space symbols"},
	{MODAL, "modal", "Modal particle"}, {PUNCT, "punct", "Punctuation"}, {TIME, "time", "Time word"},
	{PLACE, "place", "Place or direction word"}, {IDIOM, "idiom", "Idiom"}, {OTHER, "other", "Other word"},
	{SUBWORD, "subword", "Word of the lexicon inside a longer word"},
};

static char *models_setting = NULL;

void _PG_init(void);

/*
 * The models of the installation that put the extension here: the line of
 * SHAREDIR/extension/tarnel.models, which the install writes; else those
 * of the prefix the analyser was built for.
 */
static const char *
installed_models(void)
{
	static char line[MAXPGPATH];
	char		share[MAXPGPATH];
	char		path[MAXPGPATH];
	FILE	   *file;

	get_share_path(my_exec_path, share);
	snprintf(path, sizeof path, "%s/extension/tarnel.models", share);
	file = fopen(path, "r");
	if (file == NULL)
		return TarnelInstalledModels();
	if (fgets(line, sizeof line, file) == NULL)
		line[0] = '\0';
	fclose(file);
	line[strcspn(line, "\r\n")] = '\0';
	return line[0] != '\0' ? line : TarnelInstalledModels();
}

void
_PG_init(void)
{
	DefineCustomStringVariable("tarnel.models", "Directory of the tarnel models.",
							   "Loaded once per backend and directory.", &models_setting,
							   installed_models(), PGC_USERSET, 0, NULL, NULL, NULL);
	MarkGUCPrefixReserved("tarnel");
}

/* The POS class of a tag: the PKU tags by their first letter, and the UD ones. */
static int
type_of_tag(const char *tag)
{
	if (strcmp(tag, "PROPN") == 0 || strcmp(tag, "NOUN") == 0) return NOUN;
	if (strcmp(tag, "VERB") == 0 || strcmp(tag, "AUX") == 0) return VERB;
	if (strcmp(tag, "PUNCT") == 0) return PUNCT;
	if (strcmp(tag, "NUM") == 0) return NUMERAL;
	if (strcmp(tag, "PART") == 0) return PARTICLE;
	switch (tag[0])
	{
		case 'n': return NOUN;
		case 'v': return VERB;
		case 'a': return ADJ;
		case 'd': return ADVERB;
		case 'r': return PRONOUN;
		case 'm': return NUMERAL;
		case 'q': return CLASSIFIER;
		case 'p': return PREP;
		case 'c': return CONJ;
		case 'u': return PARTICLE;
		case 'y': return MODAL;
		case 'w': return PUNCT;
		case 't': return TIME;
		case 's': case 'f': return PLACE;
		case 'i': case 'l': return IDIOM;
		default: return OTHER;
	}
}

typedef struct
{
	char	   *text;
	int			length;
	TarnelToken *tokens;
	int			count;
	int			next;
	int			cursor;
} ParserState;

PG_FUNCTION_INFO_V1(tarnel_start);
Datum
tarnel_start(PG_FUNCTION_ARGS)
{
	ParserState *state = (ParserState *) palloc0(sizeof(ParserState));
	char		error[512];
	TarnelToken *tokens = NULL;

	if (GetDatabaseEncoding() != PG_UTF8)
		ereport(ERROR, (errcode(ERRCODE_FEATURE_NOT_SUPPORTED),
						errmsg("the tarnel parser needs a UTF8 database")));
	state->text = (char *) PG_GETARG_POINTER(0);
	state->length = PG_GETARG_INT32(1);
	state->count = TarnelAnalyze(models_setting ? models_setting : installed_models(), state->text,
								 state->length, &tokens, error, sizeof error);
	if (state->count < 0)
		ereport(ERROR, (errcode(ERRCODE_CONFIG_FILE_ERROR), errmsg("tarnel: %s", error)));
	state->tokens = palloc((state->count + 1) * sizeof(TarnelToken));
	memcpy(state->tokens, tokens, state->count * sizeof(TarnelToken));
	free(tokens);
	PG_RETURN_POINTER(state);
}

/* The next token: the white space before a word, its sub-words, the word. */
PG_FUNCTION_INFO_V1(tarnel_gettoken);
Datum
tarnel_gettoken(PG_FUNCTION_ARGS)
{
	ParserState *state = (ParserState *) PG_GETARG_POINTER(0);
	char	  **text = (char **) PG_GETARG_POINTER(1);
	int		   *length = (int *) PG_GETARG_POINTER(2);
	int			word = state->next;
	TarnelToken *token;

	while (word < state->count && state->tokens[word].subWord)
		word++;
	if (word < state->count ? state->cursor < state->tokens[word].begin : state->cursor < state->length)
	{
		int			end = word < state->count ? state->tokens[word].begin : state->length;

		*text = state->text + state->cursor;
		*length = end - state->cursor;
		state->cursor = end;
		PG_RETURN_INT32(BLANK);
	}
	if (state->next >= state->count)
		PG_RETURN_INT32(0);
	token = &state->tokens[state->next++];
	*text = state->text + token->begin;
	*length = token->end - token->begin;
	if (token->subWord)
		PG_RETURN_INT32(SUBWORD);
	state->cursor = token->end;
	PG_RETURN_INT32(type_of_tag(token->tag));
}

PG_FUNCTION_INFO_V1(tarnel_end);
Datum
tarnel_end(PG_FUNCTION_ARGS)
{
	ParserState *state = (ParserState *) PG_GETARG_POINTER(0);

	pfree(state->tokens);
	pfree(state);
	PG_RETURN_VOID();
}

PG_FUNCTION_INFO_V1(tarnel_lextype);
Datum
tarnel_lextype(PG_FUNCTION_ARGS)
{
	const int	count = sizeof token_types / sizeof token_types[0];
	LexDescr   *types = (LexDescr *) palloc(sizeof(LexDescr) * (count + 1));
	int			i;

	for (i = 0; i < count; i++)
	{
		types[i].lexid = token_types[i].id;
		types[i].alias = pstrdup(token_types[i].alias);
		types[i].descr = pstrdup(token_types[i].descr);
	}
	types[count].lexid = 0;
	PG_RETURN_POINTER(types);
}

/*
 * The default headline, with each sub-word left out of the text and a
 * matched one marking its word instead.
 */
PG_FUNCTION_INFO_V1(tarnel_headline);
Datum
tarnel_headline(PG_FUNCTION_ARGS)
{
	HeadlineParsedText *prs = (HeadlineParsedText *) PG_GETARG_POINTER(0);
	int			i;

	DirectFunctionCall3(prsd_headline, PG_GETARG_DATUM(0), PG_GETARG_DATUM(1), PG_GETARG_DATUM(2));
	for (i = 0; i < prs->curwords; i++)
	{
		HeadlineWordEntry *entry = &prs->words[i];
		int			j;

		if (entry->type != SUBWORD)
			continue;
		if (entry->selected)
		{
			for (j = i + 1; j < prs->curwords; j++)
			{
				if (prs->words[j].type != SUBWORD && !prs->words[j].repeated)
				{
					prs->words[j].selected = 1;
					break;
				}
			}
		}
		entry->selected = 0;
		entry->skip = 1;
	}
	PG_RETURN_POINTER(prs);
}
