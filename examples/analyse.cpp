// Segments and tags a Chinese sentence and tags an English one, both UTF-8,
// with the models tarnel installed (or the directory given as argument).
#include <iostream>
#include <string>

#include <tarnel/tarnel.h>

namespace {

void Print(const std::vector<tarnel::Token>& tokens) {
    for (const tarnel::Token& token : tokens) {
        std::cout << token.text << '/' << token.tag << '[' << token.begin << ',' << token.end << ") ";
    }
    std::cout << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    const std::string models = argc > 1 ? argv[1] : tarnel::ModelSet::DefaultDirectory();
    try {
        // Loaded once; any number of Analyzers, one per thread, share it.
        std::shared_ptr<const tarnel::ModelSet> set = tarnel::ModelSet::Load(models);
        tarnel::Analyzer analyzer(set, tarnel::Encoding::Utf8);
        Print(analyzer.SegmentAndTag("我爱北京天安门。"));
        Print(analyzer.TokenizeAndTag("The quick brown fox doesn't jump."));
    } catch (const tarnel::LoadFailure& failure) {
        std::cerr << "cannot load " << failure.Error().file << ": " << failure.what() << '\n';
        return 1;
    }
    return 0;
}
