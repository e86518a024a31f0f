// The native side of the Lucene tokenizer alone, without the JVM: the same
// FieldAnalyzer over each line of a UTF-8 file as one field, as
// bench/lucene.sh has the tokenizer read them, so that the two times give
// the cost of JNI and the Java side.
//   tarnel-bench-field MODELS FILE ROUNDS
// prints "tokens seconds" of the fastest round.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <tarnel/tarnel.h>

#include "FieldAnalyzer.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: tarnel-bench-field MODELS FILE ROUNDS\n";
        return 2;
    }
    try {
        tarnel::java::FieldAnalyzer field(tarnel::ModelSet::Load(argv[1], tarnel::ModelParts::Chinese()),
                                          tarnel::Granularity::Word);
        std::ifstream in(argv[2]);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        double best = 1e300;
        size_t tokens = 0;
        for (int round = 0; round < std::atoi(argv[3]); ++round) {
            tokens = 0;
            const auto start = std::chrono::steady_clock::now();
            for (const std::string& line : lines) tokens += field.Analyze(line).size() / tarnel::java::FieldAnalyzer::kIntsPerToken;
            best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        std::cout << tokens << ' ' << best << '\n';
        return 0;
    } catch (const std::exception& failure) {
        std::cerr << "tarnel-bench-field: " << failure.what() << '\n';
        return 1;
    }
}
