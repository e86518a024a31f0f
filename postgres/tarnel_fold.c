/*
 * The text-search dictionary template "tarnel_fold": a token becomes the
 * term the FTS5 tokenizer would index for it (punctuation at its ends
 * dropped, Unicode's simple case folding), with the same code; the option
 * remove_diacritics = true also drops the diacritics of Latin letters. A
 * token of punctuation alone is a stop word.
 */
#include "postgres.h"

#include "commands/defrem.h"
#include "fmgr.h"
#include "nodes/pg_list.h"
#include "tsearch/ts_public.h"

#include "TarnelAnalysis.h"

typedef struct
{
	bool		remove_diacritics;
} FoldOptions;

PG_FUNCTION_INFO_V1(tarnel_fold_init);
Datum
tarnel_fold_init(PG_FUNCTION_ARGS)
{
	List	   *options = (List *) PG_GETARG_POINTER(0);
	FoldOptions *fold = (FoldOptions *) palloc0(sizeof(FoldOptions));
	ListCell   *cell;

	foreach(cell, options)
	{
		DefElem    *option = (DefElem *) lfirst(cell);

		if (strcmp(option->defname, "remove_diacritics") == 0)
			fold->remove_diacritics = defGetBoolean(option);
		else
			ereport(ERROR, (errcode(ERRCODE_INVALID_PARAMETER_VALUE),
							errmsg("unrecognized tarnel_fold parameter: \"%s\"", option->defname)));
	}
	PG_RETURN_POINTER(fold);
}

PG_FUNCTION_INFO_V1(tarnel_fold_lexize);
Datum
tarnel_fold_lexize(PG_FUNCTION_ARGS)
{
	FoldOptions *fold = (FoldOptions *) PG_GETARG_POINTER(0);
	char	   *token = (char *) PG_GETARG_POINTER(1);
	int32		length = PG_GETARG_INT32(2);
	TSLexeme   *lexemes = (TSLexeme *) palloc0(sizeof(TSLexeme) * 2);
	char	   *term = NULL;
	int			found = TarnelIndexTerm(token, length, fold->remove_diacritics, &term);

	if (found < 0)
		ereport(ERROR, (errcode(ERRCODE_OUT_OF_MEMORY), errmsg("tarnel: out of memory")));
	if (found > 0)
		lexemes[0].lexeme = pnstrdup(term, found);
	free(term);
	PG_RETURN_POINTER(lexemes);
}
