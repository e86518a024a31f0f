/*
 * Runs a converter over a text file one line at a time, with progress on standard output and
 * errors on standard error. The result of each line is written and checked before the next line is
 * read, so a failure leaves the earlier results in outPath.
 */
#include "english/EngFileLoop.h"

#include <fstream>
#include <iostream>

#include "model/StrFun.h"

namespace Tarnel {

namespace {

bool CannotWrite(const std::string& path) {
    std::cerr << "Cannot write " << path << std::endl;
    return false;
}

void ReportProgress(unsigned long count, const LoopProgress& progress) {
    if (count % progress.dotEvery != 0) return;
    std::cout << "." << std::flush;
    // Reached only on a multiple of dotEvery: with 10 and 25 the count first shows at 50.
    if (count % progress.countEvery == 0) std::cout << "\t" << count << " sentence" << std::endl;
}

}  // namespace

bool ConvertLines(const std::string& inPath, const std::string& outPath, const LoopProgress& progress,
                  bool keepEmptyLines, const LineConverter& convert) {
    std::ifstream in(inPath.c_str());
    if (!in) {
        std::cerr << "Open " << inPath << " error!" << std::endl;
        return false;
    }
    std::ofstream out(outPath.c_str(), std::ios::out | std::ios::trunc);
    if (!out) return CannotWrite(outPath);
    std::cout << "Processing:" << std::endl;
    unsigned long count = 0;
    std::string line;
    std::string result;
    while (std::getline(in, line)) {
        ++count;
        ReportProgress(count, progress);
        TrimLine(line);
        // The string is reused, so without this an empty line would repeat the last result.
        result.clear();
        if (!line.empty()) convert(line, result);
        if (result.empty() && !keepEmptyLines) continue;
        out << result << '\n';
        out.flush();
        if (!out) return CannotWrite(outPath);
    }
    if (!ReadToEnd(in, inPath)) return false;
    std::cout << "\n" << count << " sentences in total." << std::endl;
    return true;
}

}  // namespace Tarnel
