// tarnel-engtag [-d DIR] IN OUT: tags English text that is already tokenized
// (one sentence per line, tokens separated by white space) with the models
// of DIR (default: data/ if present, else the installed models). Writes
// "token/tag " per token, one line per sentence; blank lines are left out.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tarnel/tarnel.h"

namespace {

const char* const kUsage = "usage: tarnel-engtag [-d DIR] IN OUT";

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
    std::string line;
    std::string tagged;
    while (std::getline(in, line)) {
        const std::vector<tarnel::Token> tokens = analyzer.TagTokenized(line);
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
    if (args.size() == 4 && args[0] == "-d") {
        directory = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 2) {
        std::cerr << kUsage << std::endl;
        return 2;
    }
    tarnel::LoadError error;
    std::shared_ptr<const tarnel::ModelSet> models =
        tarnel::ModelSet::Load(directory, tarnel::ModelParts::English(true), error, &std::cerr);
    if (!models) {
        std::cerr << "Initialize error" << std::endl;
        return 1;
    }
    tarnel::Analyzer analyzer(models);
    return TagFile(analyzer, args[0], args[1]) ? 0 : 1;
}
