#ifndef TARNEL_PIPELINE_KEYWORDTABLEIMPL_H
#define TARNEL_PIPELINE_KEYWORDTABLEIMPL_H

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "tarnel/Keywords.h"

namespace tarnel {

// The words of a keyword table in UTF-8. A reader's fault throws a
// FormatError naming the file and the line.
class KeywordTable::Impl {
public:
    // The idf part from path, in place of the one held.
    void ReadIdf(const std::string& path);
    void ReadStopWords(const std::string& path);

    std::unordered_map<std::string, double> idf;
    // The median of idf's values; 1 when it is empty.
    double median = 1;
    std::unordered_set<std::string> stopWords;
};

}  // namespace tarnel

#endif
