#ifndef TARNEL_TOOLS_EVAL_SEGMENTATIONSCORER_H
#define TARNEL_TOOLS_EVAL_SEGMENTATIONSCORER_H

#include <string>

#include "SpanCounts.h"
#include "TrainingWords.h"
#include "WordLine.h"

namespace tarnel::detail {

// Word precision and recall of a system file against a gold file: a word is
// right when it covers the same span of the line's text (and, when tagged,
// carries the same tag). Both files must hold the same text once white space
// is removed.
class SegmentationScorer {
public:
    explicit SegmentationScorer(const WordLine::Format& format);

    // Gold words missing from known are out of vocabulary and counted apart.
    void SetKnownWords(const TrainingWords* known) { _known = known; }

    // Scores every line pair; false, with a message, when a file cannot be
    // read, the line counts differ or a line's texts differ.
    bool ScoreFiles(const std::string& goldPath, const std::string& systemPath);
    // Scores one line pair; false (and nothing counted) when the texts differ.
    bool ScoreLine(const std::string& gold, const std::string& system);

    const SpanCounts& Words() const { return _words; }
    // Only gold and correct counts: the recall of out-of-vocabulary words.
    const SpanCounts& OutOfVocabulary() const { return _oov; }

private:
    void CountMatches();
    bool Same(const WordLine::Word& gold, const WordLine::Word& system) const;

    WordLine::Format _format;
    const TrainingWords* _known = nullptr;
    WordLine _gold;
    WordLine _system;
    SpanCounts _words;
    SpanCounts _oov;
};

}  // namespace tarnel::detail

#endif
