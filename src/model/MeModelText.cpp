/*
 * Reads the text form of a model in file order: a first line that is skipped, feature names, tag
 * names, one parameter list per feature, then weights. A name's position in its section becomes
 * its id. CheckParameters runs last, once the offsets, tag ids and weights can be compared.
 */
#include <climits>
#include <cstdlib>

#include "model/MeModel.h"
#include "util/FormatError.h"
#include "util/LineReader.h"

namespace tarnel::detail {

void MeModel::LoadMaxEntModel(const std::string& path) {
    LineReader lines;
    if (!lines.Open(path, 0)) throw FormatError(path, -1, 0, "Open " + path + " error!\n");
    ReadTextSections(lines);
    CheckParameters(path);
}

void MeModel::ReadTextSections(LineReader& lines) {
    std::string line;
    lines.NextRequired(line, "the first line");
    lines.NextCount(_featSize, "features");
    for (int i = 0; i < _featSize; ++i) {
        lines.NextRequired(line, "feature names");
        // A repeated name keeps its first id, yet its line still uses up an id, so later names
        // stay in step with their parameter lists.
        if (_featMap->Insert(line, i) == NameTable::kFull) lines.Fail("too many feature names");
        NoteTemplate(line.data(), line.size());
    }
    lines.NextCount(_tagSize, "tags");
    for (int i = 0; i < _tagSize; ++i) {
        lines.NextRequired(line, "tag names");
        if (_tagMap->Insert(line, i) == NameTable::kFull) lines.Fail("too many tag names");
        _tagVec->push_back(line);
    }
    ReadTextParameters(lines);
    lines.NextCount(_lambdaSize, "weights");
    for (int k = 0; k < _lambdaSize; ++k) {
        lines.NextRequired(line, "weights");
        _lambdasVec->push_back(std::strtod(line.c_str(), nullptr));
    }
}

void MeModel::ReadTextParameters(LineReader& lines) {
    _featParamVec->assign(static_cast<size_t>(_featSize) + 1, 0);
    std::string line;
    std::vector<int> numbers;
    for (int f = 0; f < _featSize; ++f) {
        lines.NextRequired(line, "parameter lists");
        SplitNumbers(line, numbers);
        // The line "3 0 4 5" declares three parameters for tags 0, 4 and 5; a line that starts
        // with no integer counts as an empty list.
        const int count = numbers.empty() ? 0 : numbers[0];
        if (count < 0) lines.Fail("negative parameter count " + std::to_string(count));
        const int first = (*_featParamVec)[f];
        // Written as a subtraction because first + count could itself overflow int.
        if (count > INT_MAX - first) lines.Fail("parameter counts add up to more than " + std::to_string(INT_MAX));
        (*_featParamVec)[f + 1] = first + count;
        if (numbers.size() > 1) _paramTagVec->insert(_paramTagVec->end(), numbers.begin() + 1, numbers.end());
    }
}

}  // namespace tarnel::detail
