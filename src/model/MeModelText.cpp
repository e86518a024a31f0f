#include <climits>
#include <cstdlib>
#include <iostream>

#include "model/MeModel.h"
#include "util/Diagnostics.h"
#include "util/LineReader.h"

namespace tarnel::detail {

bool MeModel::LoadMaxEntModel(const std::string& path) {
    LineReader lines;
    if (!lines.Open(path, 0)) {
        Diag() << "Open " << path << " error!" << std::endl;
        return false;
    }
    return ReadTextSections(lines) && CheckParameters(path);
}

bool MeModel::ReadTextSections(LineReader& lines) {
    std::string line;
    if (!lines.NextRequired(line, "the first line") || !lines.NextCount(_featSize, "features")) return false;
    for (int i = 0; i < _featSize; ++i) {
        if (!lines.NextRequired(line, "feature names")) return false;
        if (_featMap->Insert(line, i) == NameTable::kFull) return lines.Fail("too many feature names");
        NoteTemplate(line.data(), line.size());
    }
    if (!lines.NextCount(_tagSize, "tags")) return false;
    for (int i = 0; i < _tagSize; ++i) {
        if (!lines.NextRequired(line, "tag names")) return false;
        if (_tagMap->Insert(line, i) == NameTable::kFull) return lines.Fail("too many tag names");
        _tagVec->push_back(line);
    }
    if (!ReadTextParameters(lines) || !lines.NextCount(_lambdaSize, "weights")) return false;
    for (int k = 0; k < _lambdaSize; ++k) {
        if (!lines.NextRequired(line, "weights")) return false;
        _lambdasVec->push_back(std::strtod(line.c_str(), nullptr));
    }
    return true;
}

bool MeModel::ReadTextParameters(LineReader& lines) {
    _featParamVec->assign(static_cast<size_t>(_featSize) + 1, 0);
    std::string line;
    std::vector<int> numbers;
    for (int f = 0; f < _featSize; ++f) {
        if (!lines.NextRequired(line, "parameter lists")) return false;
        SplitNumbers(line, numbers);
        const int count = numbers.empty() ? 0 : numbers[0];
        if (count < 0) return lines.Fail("negative parameter count " + std::to_string(count));
        const int first = (*_featParamVec)[f];
        if (count > INT_MAX - first)
            return lines.Fail("parameter counts add up to more than " + std::to_string(INT_MAX));
        (*_featParamVec)[f + 1] = first + count;
        if (numbers.size() > 1) _paramTagVec->insert(_paramTagVec->end(), numbers.begin() + 1, numbers.end());
    }
    return true;
}

}  // namespace tarnel::detail
