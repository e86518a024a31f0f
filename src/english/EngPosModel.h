#ifndef TARNEL_ENGLISH_ENGPOSMODEL_H
#define TARNEL_ENGLISH_ENGPOSMODEL_H

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "english/EngLexicon.h"
#include "model/TagModel.h"

namespace tarnel::detail {

// The loaded English POS model: the ME model with the dictionary's rows, the
// templates it knows and, for its lexicon templates, the lexicon. Complete when built and only read after: the
// scorers of every thread (EngPosScore) share one.
class EngPosModel {
public:
    // Bit n set: template n of the extra ones, 18 to 26, or of those the
    // trainer adds with a lexicon, 27 to 30, is built.
    typedef uint32_t TemplateSet;
    static const TemplateSet kExtraTemplates = 0x1FFu << 18;
    static const TemplateSet kLexiconTemplates = 0xFu << 27;

    // Loads the model and the dictionary, its progress and warnings on
    // progress, and the lexicon at lexiconPath when the model has a lexicon
    // template; a fault, a missing lexicon among them, throws a FormatError.
    EngPosModel(const std::string& modelPath, const std::string& dictPath, std::ostream& progress,
                const std::string& lexiconPath = "");
    EngPosModel(const EngPosModel&) = delete;
    EngPosModel& operator=(const EngPosModel&) = delete;

    const TagModel& Tags() const { return _tags; }
    // The extra templates the model knows.
    TemplateSet Extra() const { return _extra; }
    // The lexicon of the lexicon templates; nullptr for a model without them.
    const EngLexicon* Lexicon() const { return _lexicon.get(); }

private:
    void LoadDict(const std::string& path, std::ostream& warnings);
    // The first line of a token owns its row; unknown tag names are left out,
    // so a row holds only ids the model can score.
    void AddDictLine(const std::string& line, std::vector<std::string>& fields, std::vector<int>& row,
                     std::ostream& warnings);

    TagModel _tags;
    TemplateSet _extra = 0;
    std::unique_ptr<const EngLexicon> _lexicon;
};

}  // namespace tarnel::detail

#endif
