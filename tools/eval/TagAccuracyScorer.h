#ifndef TARNEL_TOOLS_EVAL_TAGACCURACYSCORER_H
#define TARNEL_TOOLS_EVAL_TAGACCURACYSCORER_H

#include <string>

#include "SpanCounts.h"
#include "TrainingWords.h"
#include "WordLine.h"

namespace tarnel::detail {

// Tagging accuracy of a system file against a gold file over the same words:
// the tag of each word/TAG pair follows its last "/".
class TagAccuracyScorer {
public:
    // Scores every line pair; false, with a message, when a file cannot be
    // read, the line counts differ or a line's words differ.
    bool ScoreFiles(const std::string& goldPath, const std::string& systemPath);
    // Scores one line pair; false (and nothing counted) when the words differ,
    // with the reason in problem.
    bool ScoreLine(const std::string& gold, const std::string& system, std::string& problem);

    // Words missing from known are unknown words and also counted apart.
    void SetKnownWords(const TrainingWords* known) { _known = known; }

    // Gold and system count the words, correct the words tagged alike.
    const SpanCounts& Tags() const { return _tags; }
    double Accuracy() const { return _tags.Recall(); }
    const SpanCounts& KnownTags() const { return _knownTags; }
    const SpanCounts& UnknownTags() const { return _unknownTags; }

private:
    WordLine _gold;
    WordLine _system;
    SpanCounts _tags;
    SpanCounts _knownTags;
    SpanCounts _unknownTags;
    const TrainingWords* _known = nullptr;
};

}  // namespace tarnel::detail

#endif
