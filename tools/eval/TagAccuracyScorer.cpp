/*
 * Compares the tags of two files whose lines hold the same words, pairing words by position rather
 * than by span. ScoreFiles stops at the first line whose words differ and reports the reason that
 * ScoreLine put in problem.
 */
#include "TagAccuracyScorer.h"

#include "LinePairs.h"

namespace tarnel::detail {

bool TagAccuracyScorer::ScoreFiles(const std::string& goldPath, const std::string& systemPath) {
    LinePairs lines;
    if (!lines.Open(goldPath, systemPath)) {
        return false;
    }
    std::string gold;
    std::string system;
    std::string problem;
    while (lines.Next(gold, system)) {
        if (!ScoreLine(gold, system, problem)) {
            return lines.Fail(problem);
        }
    }
    return lines.Complete();
}

bool TagAccuracyScorer::ScoreLine(const std::string& gold, const std::string& system, std::string& problem) {
    WordLine::Format format;
    format.tagged = true;
    _gold.Parse(gold, format);
    _system.Parse(system, format);
    const std::vector<WordLine::Word>& goldWords = _gold.Words();
    const std::vector<WordLine::Word>& systemWords = _system.Words();
    // Checked first because the loop below indexes both lists with one counter.
    if (goldWords.size() != systemWords.size()) {
        problem = "gold has " + std::to_string(goldWords.size()) + " words, system " +
                  std::to_string(systemWords.size());
        return false;
    }
    long long correct = 0;
    for (size_t i = 0; i < goldWords.size(); ++i) {
        if (goldWords[i].text != systemWords[i].text) {
            problem = "word " + std::to_string(i + 1) + " differs: gold \"" + goldWords[i].text + "\", system \"" +
                      systemWords[i].text + "\"";
            return false;
        }
        const long long right = goldWords[i].tag == systemWords[i].tag ? 1 : 0;
        correct += right;
        // With known words set, each word goes to one of the two groups as one gold and one system
        // item.
        if (_known != nullptr) (_known->Contains(goldWords[i].text) ? _knownTags : _unknownTags).Add(1, 1, right);
    }
    const long long count = static_cast<long long>(goldWords.size());
    // Gold and system get the same count, so precision, recall and accuracy coincide: 3 of 4 tags
    // alike gives 0.75.
    _tags.Add(count, count, correct);
    return true;
}

}  // namespace tarnel::detail
