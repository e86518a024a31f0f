#ifndef TARNEL_TOOLS_EVAL_ENTITYSCORER_H
#define TARNEL_TOOLS_EVAL_ENTITYSCORER_H

#include <map>
#include <string>
#include <vector>

#include "SpanCounts.h"
#include "WordLine.h"

namespace tarnel::detail {

// Entity precision, recall and F1 of a system file against a gold file of
// bracketed entity lines ("[江/nr 泽民/nr]PER "): an entity is right when
// its type and its span in the line's text without white space are. The
// words of the two lines may differ.
class EntityScorer {
public:
    // Scores every line pair; false, with a message, when a file cannot be
    // read or the line counts differ.
    bool ScoreFiles(const std::string& goldPath, const std::string& systemPath, bool utf8);
    // Scores one line pair; false (nothing counted) when their texts differ.
    bool ScoreLine(const std::string& gold, const std::string& system, bool utf8, std::string& problem);

    const SpanCounts& All() const { return _all; }
    // By type, in the order of their names.
    const std::map<std::string, SpanCounts>& ByType() const { return _byType; }

private:
    // Each entity as "begin end type" over the line's text without white
    // space; text gets that text.
    void Entities(const std::string& line, bool utf8, std::string& text, std::vector<std::string>& entities);

    WordLine _line;
    SpanCounts _all;
    std::map<std::string, SpanCounts> _byType;
};

}  // namespace tarnel::detail

#endif
