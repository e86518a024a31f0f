#ifndef TARNEL_ENGLISH_ENGPOSMODEL_H
#define TARNEL_ENGLISH_ENGPOSMODEL_H

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "model/TagModel.h"

namespace tarnel::detail {

// The loaded English POS model: the ME model with the dictionary's rows and
// the templates it knows. Complete when built and only read after: the
// scorers of every thread (EngPosScore) share one.
class EngPosModel {
public:
    // Bit n set: template n of the extra ones, 18 to 26, is built.
    typedef uint32_t TemplateSet;
    static const TemplateSet kExtraTemplates = 0x1FFu << 18;

    // Loads the model and the dictionary, its progress and warnings on
    // progress; a fault throws a FormatError.
    EngPosModel(const std::string& modelPath, const std::string& dictPath, std::ostream& progress);
    EngPosModel(const EngPosModel&) = delete;
    EngPosModel& operator=(const EngPosModel&) = delete;

    const TagModel& Tags() const { return _tags; }
    // The extra templates the model knows.
    TemplateSet Extra() const { return _extra; }

private:
    void LoadDict(const std::string& path, std::ostream& warnings);
    // The first line of a token owns its row; unknown tag names are left out,
    // so a row holds only ids the model can score.
    void AddDictLine(const std::string& line, std::vector<std::string>& fields, std::vector<int>& row,
                     std::ostream& warnings);

    TagModel _tags;
    TemplateSet _extra = 0;
};

}  // namespace tarnel::detail

#endif
