/*
 * Converts a tagged corpus into bracketed entity lines, one output line for each line read. The
 * arguments are checked first, then the character classes are loaded, and the output is opened
 * only after both succeed, so a bad call leaves an existing file untouched. Each line goes through
 * PdEntities, which strips the brackets and finds the entities, and EntityLine turns the result
 * into text. The surname test holds references to the classes and the codec, so both must outlive
 * the mapping.
 */
#include "NerCommands.h"

#include <fstream>
#include <iostream>

#include "Arguments.h"
#include "CommandTable.h"
#include "CorpusReader.h"
#include "EntityLine.h"
#include "MeCommands.h"
#include "PdEntities.h"
#include "chinese/CharType.h"
#include "util/GbkText.h"

namespace tarnel::detail {

namespace {

// A family name of the classes: the codes of a surname alone or with a given name.
bool IsSurname(const CharType& classes, GbkText& codec, const std::string& utf8) {
    std::string gbk;
    // A word that cannot be converted counts as no surname, so it cannot open a name of several
    // words.
    if (!codec.ToGbk(utf8, gbk)) return false;
    const int code = classes.GetCNameType(gbk);
    return code == 0 || code == 1 || code == 3 || code == 4;
}

}  // namespace

int RunPdEntities(const std::vector<std::string>& words) {
    Arguments args;
    if (!args.Parse(words, {"out", "lists", "binary-lists"}) || !args.Require("out")) return kCommandUsage;
    // Equal answers mean that both options or neither were given.
    if (args.Has("lists") == args.Has("binary-lists")) {
        std::cerr << "Give exactly one of --lists and --binary-lists" << std::endl;
        return kCommandUsage;
    }
    if (args.Positional().empty()) {
        std::cerr << "No corpus given" << std::endl;
        return kCommandUsage;
    }
    CharType classes;
    if (!LoadCharClasses(args, classes)) return kCommandFailed;
    const std::string outPath = args.GetString("out", "");
    std::ofstream out(outPath);
    if (!out) {
        std::cerr << "Cannot write " << outPath << std::endl;
        return kCommandFailed;
    }
    GbkText codec;
    PdEntities mapping([&](const std::string& word) { return IsSurname(classes, codec, word); });
    std::vector<WordEntity> entities;
    const bool read = CorpusReader::ReadAll(
        args.Positional(), {true, false, CorpusEncoding::Utf8},
        [&](const std::vector<std::string>& lineWords, const std::vector<std::string>& lineTags) {
            // Read edits its arguments in place, and the reader hands out const vectors, so it
            // gets copies.
            std::vector<std::string> w = lineWords;
            std::vector<std::string> t = lineTags;
            mapping.Read(w, t, entities);
            out << EntityLine(w, t, entities) << '\n';
        });
    std::cerr << mapping.Runs() << " runs of nr words, " << mapping.UndecidedRuns() << " of them undecided"
              << std::endl;
    if (!read) return kCommandFailed;
    // Buffered text may fail only when it is written out, so the flush comes before the state is
    // tested.
    out.flush();
    if (!out) {
        std::cerr << "Cannot write " << outPath << std::endl;
        return kCommandFailed;
    }
    return kCommandOk;
}

}  // namespace tarnel::detail
