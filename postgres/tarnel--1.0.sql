\echo Use "CREATE EXTENSION tarnel" to load this file. \quit

CREATE FUNCTION tarnel_start(internal, int4) RETURNS internal
    AS 'MODULE_PATHNAME' LANGUAGE C STRICT;
CREATE FUNCTION tarnel_gettoken(internal, internal, internal) RETURNS internal
    AS 'MODULE_PATHNAME' LANGUAGE C STRICT;
CREATE FUNCTION tarnel_end(internal) RETURNS void
    AS 'MODULE_PATHNAME' LANGUAGE C STRICT;
CREATE FUNCTION tarnel_lextype(internal) RETURNS internal
    AS 'MODULE_PATHNAME' LANGUAGE C STRICT;
CREATE FUNCTION tarnel_headline(internal, internal, tsquery) RETURNS internal
    AS 'MODULE_PATHNAME' LANGUAGE C STRICT;

CREATE FUNCTION tarnel_fold_init(internal) RETURNS internal
    AS 'MODULE_PATHNAME' LANGUAGE C STRICT;
CREATE FUNCTION tarnel_fold_lexize(internal, internal, internal, internal) RETURNS internal
    AS 'MODULE_PATHNAME' LANGUAGE C STRICT;

CREATE TEXT SEARCH PARSER tarnel (
    START = tarnel_start,
    GETTOKEN = tarnel_gettoken,
    END = tarnel_end,
    LEXTYPES = tarnel_lextype,
    HEADLINE = tarnel_headline
);

-- The terms of the FTS5 tokenizer: case-folded, and with
-- remove_diacritics = true (a dictionary of one's own on this template)
-- without the diacritics of Latin letters.
CREATE TEXT SEARCH TEMPLATE tarnel_fold (INIT = tarnel_fold_init, LEXIZE = tarnel_fold_lexize);
CREATE TEXT SEARCH DICTIONARY tarnel_fold (TEMPLATE = tarnel_fold);

-- Every word and sub-word, case-folded; white space and punctuation left out.
CREATE TEXT SEARCH CONFIGURATION tarnel (PARSER = tarnel);
ALTER TEXT SEARCH CONFIGURATION tarnel ADD MAPPING FOR
    noun, verb, adj, adverb, pronoun, numeral, classifier, prep, conj, particle, modal, time, place, idiom, other,
    subword
    WITH tarnel_fold;
