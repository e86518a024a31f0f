/*
 * Builds dictionaries of words and their tags from tagged corpora. Both commands check all their
 * options first, then read the whole corpus into tag lexicons, and open the output file only when
 * reading has succeeded. An option error gives the usage status, and a failure to read or write
 * gives the failed status. The filters take effect only when the sections are written, so counting
 * sees the complete corpus.
 */
#include "DictCommands.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include "Arguments.h"
#include "CommandTable.h"
#include "CorpusReader.h"
#include "TagLexicon.h"
#include "chinese/ChineseText.h"

namespace tarnel::detail {

namespace {

// Writes the sections to path; on failure "Cannot write " + path and no file.
template <class WriteSections>
bool WriteDictionary(const std::string& path, WriteSections writeSections) {
    // Opening truncates an existing file, so its old content is lost even if writing fails later.
    std::ofstream out(path.c_str(), std::ios::out | std::ios::binary | std::ios::trunc);
    bool written = out && writeSections(out);
    // Closing flushes the buffered bytes, and an error such as a full disk may show only then, so
    // fail() is tested afterwards.
    out.close();
    if (!written || out.fail()) {
        std::cerr << "Cannot write " << path << std::endl;
        // A partly written dictionary could pass for a complete one.
        std::remove(path.c_str());
        return false;
    }
    return true;
}

bool ReadFilter(const Arguments& args, const std::string& countOption, const std::string& shareOption,
                LexiconFilter& filter) {
    // Each field's present value is passed as the fallback, so an absent option keeps the default
    // of LexiconFilter. The chain stops at the first bad option, which gives one message. A count
    // must be at least 1, while max-tags may be 0.
    return args.GetInt(countOption, filter.minCount, 1, filter.minCount) &&
           args.GetFraction(shareOption, filter.minTagShare, filter.minTagShare) &&
           args.GetInt("max-tags", filter.maxTags, 0, filter.maxTags);
}

bool CheckCommon(const Arguments& args, CorpusEncoding& encoding) {
    // The order decides which problem is reported when there are several: the missing output, then
    // the encoding, then the missing corpus.
    return args.Require("out") && CorpusReader::EncodingOption(args, encoding) && args.RequireCorpus();
}

// Which words lend their tags to the character section.
bool ReadCharSource(const Arguments& args, bool& singleOnly) {
    // Without the option every word lends its tag to its characters.
    const std::string source = args.GetString("char-tags", "words");
    singleOnly = source == "single";
    if (source != "single" && source != "words") {
        std::cerr << "--char-tags is \"words\" or \"single\", not \"" << source << "\"" << std::endl;
        return false;
    }
    return true;
}

}  // namespace

// The word and the character section have their own count and share limits, but --max-tags is read
// into both filters.
int RunDict(const std::vector<std::string>& words) {
    Arguments args;
    LexiconFilter wordFilter;
    LexiconFilter charFilter;
    bool singleOnly = false;
    CorpusEncoding encoding = CorpusEncoding::Detect;
    if (!args.Parse(words, {"out", "min-word-count", "min-char-count", "word-tag-share", "char-tag-share", "max-tags",
                            "char-tags", "e"}) ||
        !CheckCommon(args, encoding) || !ReadFilter(args, "min-word-count", "word-tag-share", wordFilter) ||
        !ReadFilter(args, "min-char-count", "char-tag-share", charFilter) || !ReadCharSource(args, singleOnly)) {
        return kCommandUsage;
    }
    TagLexicon wordTags;
    TagLexicon charTags;
    std::vector<std::string> chars;
    // The format is tagged and Chinese, so a UTF-8 corpus arrives in GBK and both lexicons are
    // keyed by GBK text. In a tagged corpus tags has one entry for each word, which makes tags[i]
    // valid.
    const bool read = CorpusReader::ReadAll(
        args.Positional(), {true, true, encoding},
        [&](const std::vector<std::string>& sentence, const std::vector<std::string>& tags) {
            for (size_t i = 0; i < sentence.size(); ++i) {
                wordTags.Add(sentence[i], tags[i]);
                SplitCharacters(sentence[i], chars);
                // With "single" a word of three characters adds nothing to charTags; with "words"
                // it adds its tag once for each of the three. The word itself is counted in
                // wordTags either way.
                if (singleOnly && chars.size() != 1) {
                    continue;
                }
                for (const std::string& ch : chars) {
                    charTags.Add(ch, tags[i]);
                }
            }
        });
    if (!read) {
        return kCommandFailed;
    }
    const bool written = WriteDictionary(args.GetString("out", ""), [&](std::ostream& out) {
        // The character section is written ahead of the word section, and a failure in the first
        // leaves out the second.
        return charTags.WriteSection(out, charFilter) && wordTags.WriteSection(out, wordFilter);
    });
    return written ? kCommandOk : kCommandFailed;
}

int RunEngDict(const std::vector<std::string>& words) {
    Arguments args;
    LexiconFilter filter;
    CorpusEncoding encoding = CorpusEncoding::Detect;
    if (!args.Parse(words, {"out", "min-count", "min-tag-share", "max-tags", "e"}) || !CheckCommon(args, encoding) ||
        !ReadFilter(args, "min-count", "min-tag-share", filter)) {
        return kCommandUsage;
    }
    TagLexicon tokenTags;
    // The format is tagged but not Chinese, so tokens keep the bytes of the corpus and no
    // character section is gathered.
    const bool read = CorpusReader::ReadAll(
        args.Positional(), {true, false, encoding},
        [&](const std::vector<std::string>& sentence, const std::vector<std::string>& tags) {
            for (size_t i = 0; i < sentence.size(); ++i) {
                tokenTags.Add(sentence[i], tags[i]);
            }
        });
    if (!read) {
        return kCommandFailed;
    }
    const bool written = WriteDictionary(args.GetString("out", ""),
                                         [&](std::ostream& out) { return tokenTags.WriteSection(out, filter); });
    return written ? kCommandOk : kCommandFailed;
}

}  // namespace tarnel::detail
