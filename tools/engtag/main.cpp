// tarnel-engtag [-d DIR] [-e utf8|gbk] IN OUT: tags English text that is
// already tokenized (one sentence per line, tokens separated by white space
// or the ideographic space of the encoding) with the models of DIR (default:
// data/ if present, else the installed models). Without -e, IN is read as
// UTF-8 when it is valid UTF-8, else as GBK. Writes "token/tag " per token,
// one line per sentence; blank lines are left out.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "EngtagPage.h"
#include "tarnel/tarnel.h"
#include "util/GbkText.h"
#include "util/TextSplit.h"

namespace {

// The line's tokens, split per character of the encoding, joined by the
// single spaces that TagTokenized splits at.
std::string SpacedTokens(const std::string& line, bool utf8, std::vector<std::string>& tokens) {
    tarnel::detail::SplitBlanks(line, utf8, tokens);
    std::string spaced;
    for (const std::string& token : tokens) spaced += token + " ";
    return spaced;
}

bool TagFile(tarnel::Analyzer& analyzer, const std::string& inPath, const std::string& outPath) {
    std::ifstream in(inPath);
    if (!in) {
        std::cerr << "tarnel-engtag: cannot open " << inPath << std::endl;
        return false;
    }
    std::ofstream out(outPath);
    if (!out) {
        std::cerr << "tarnel-engtag: cannot write " << outPath << std::endl;
        return false;
    }
    const bool utf8 = analyzer.TextEncoding() == tarnel::Encoding::Utf8;
    std::string line;
    std::string tagged;
    std::vector<std::string> pieces;
    while (std::getline(in, line)) {
        const std::vector<tarnel::Token> tokens = analyzer.TagTokenized(SpacedTokens(line, utf8, pieces));
        if (tokens.empty()) continue;
        tagged.clear();
        for (const tarnel::Token& token : tokens) tagged += token.text + "/" + token.tag + " ";
        out << tagged << '\n';
    }
    out.close();
    if (in.bad() || !out) {
        std::cerr << "tarnel-engtag: cannot read " << inPath << " or write " << outPath << std::endl;
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string directory = tarnel::ModelSet::DefaultDirectory();
    std::string encoding;
    while (args.size() > 2 && (args[0] == "-d" || args[0] == "-e")) {
        (args[0] == "-d" ? directory : encoding) = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    bool utf8 = false;
    if (args.size() != 2 || (!encoding.empty() && !tarnel::detail::ParseEncodingName(encoding, utf8))) {
        std::cerr << "usage: " << tarnel::page::engtag::kSynopsis[0] << std::endl;
        return 2;
    }
    if (encoding.empty() && !tarnel::detail::CheckUtf8File(args[0], utf8)) {
        utf8 = false;  // TagFile reports the file it cannot read
    }
    std::shared_ptr<const tarnel::ModelSet> models;
    try {
        models = tarnel::ModelSet::Load(directory, tarnel::ModelParts::English(true), &std::cerr);
    } catch (const tarnel::LoadFailure&) {
        // The loaders' messages are on standard error already.
        std::cerr << "Initialize error" << std::endl;
        return 1;
    }
    tarnel::Analyzer analyzer(models, utf8 ? tarnel::Encoding::Utf8 : tarnel::Encoding::Gbk);
    return TagFile(analyzer, args[0], args[1]) ? 0 : 1;
}
