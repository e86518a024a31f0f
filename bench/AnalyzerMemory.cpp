// tarnel-bench-analyzers DIR [COUNT]: loads the models of DIR once, then
// creates COUNT analysers over them, each used on one Chinese and one
// English sentence (so that its caches fill), and prints the resident
// memory after loading and the growth per analyser.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <vector>

#include "tarnel/tarnel.h"

namespace {

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: tarnel-bench-analyzers DIR [COUNT]" << std::endl;
        return 2;
    }
    const int count = argc > 2 ? std::atoi(argv[2]) : 8;
    std::shared_ptr<const tarnel::ModelSet> models = tarnel::ModelSet::Load(argv[1]);
    const double loaded = ResidentMegabytes();
    std::vector<tarnel::Analyzer> analyzers;
    for (int i = 0; i < count; ++i) {
        analyzers.emplace_back(models, tarnel::Encoding::Utf8);
        analyzers.back().SegmentAndTag("今天上午，我们在图书馆讨论了新的研究计划。");
        analyzers.back().TokenizeAndTag("We can't finish the report before Friday.");
    }
    const double used = ResidentMegabytes();
    std::cout << "models loaded: " << loaded << " MB resident\n"
              << count << " analysers: " << (used - loaded) / count << " MB each\n";
    return 0;
}
