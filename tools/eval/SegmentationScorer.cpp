/*
 * Compares two segmentations of the same text by the byte spans of their words. ScoreLine parses
 * both lines and, if the texts agree, CountMatches adds the line to the running totals. The format
 * given to the constructor applies to both sides and decides whether tags matter too.
 */
#include "SegmentationScorer.h"

#include "LinePairs.h"

namespace tarnel::detail {

namespace {

size_t FirstDifference(const std::string& a, const std::string& b) {
    size_t pos = 0;
    while (pos < a.size() && pos < b.size() && a[pos] == b[pos]) {
        ++pos;
    }
    return pos;
}

}  // namespace

SegmentationScorer::SegmentationScorer(const WordLine::Format& format) : _format(format) {}

bool SegmentationScorer::ScoreFiles(const std::string& goldPath, const std::string& systemPath) {
    LinePairs lines;
    if (!lines.Open(goldPath, systemPath)) {
        return false;
    }
    std::string gold;
    std::string system;
    while (lines.Next(gold, system)) {
        if (!ScoreLine(gold, system)) {
            // ScoreLine leaves both parsed lines in _gold and _system, so the place of the
            // difference can still be found here. If one text is the start of the other, it is the
            // length of the shorter.
            return lines.Fail("the texts differ from byte " +
                              std::to_string(FirstDifference(_gold.Text(), _system.Text())) +
                              " on (white space removed)");
        }
    }
    return lines.Complete();
}

bool SegmentationScorer::ScoreLine(const std::string& gold, const std::string& system) {
    _gold.Parse(gold, _format);
    _system.Parse(system, _format);
    if (_gold.Text() != _system.Text()) {
        return false;
    }
    CountMatches();
    return true;
}

bool SegmentationScorer::Same(const WordLine::Word& gold, const WordLine::Word& system) const {
    return gold.begin == system.begin && gold.end == system.end && (!_format.tagged || gold.tag == system.tag);
}

// Both word lists run left to right over the same text, so one merge pass
// finds the words with equal spans.
void SegmentationScorer::CountMatches() {
    const std::vector<WordLine::Word>& gold = _gold.Words();
    const std::vector<WordLine::Word>& system = _system.Words();
    long long correct = 0;
    size_t s = 0;
    for (const WordLine::Word& word : gold) {
        // Begins rise in both lists, so s never has to move back. With gold "AB C" and system "A B
        // C", AB meets A, whose end differs; then s skips to C, which matches: 1 correct of 2 gold
        // and 3 system words.
        while (s < system.size() && system[s].begin < word.begin) {
            ++s;
        }
        const bool right = s < system.size() && Same(word, system[s]);
        correct += right ? 1 : 0;
        if (_known != nullptr && !_known->Contains(word.text)) {
            _oov.Add(1, 0, right ? 1 : 0);
        }
    }
    _words.Add(static_cast<long long>(gold.size()), static_cast<long long>(system.size()), correct);
}

}  // namespace tarnel::detail
