#ifndef TARNEL_TESTS_APP_MODELFIXTURES_H
#define TARNEL_TESTS_APP_MODELFIXTURES_H

#include <string>

#include "support/WholeFile.h"

namespace tarnel::detail {

// GB-encoded words the tiny Chinese models know; each one is scored so
// strongly that segmentation and tagging come out the same on every run.
const std::string kGbWo = "\xCE\xD2";                 // "I", a one-character word, tag r
const std::string kGbZhongguo = "\xD6\xD0\xB9\xFA";   // "China", tag ns
const std::string kGbRenmin = "\xC8\xCB\xC3\xF1";     // "people", tag n

void WriteFile(const std::string& path, const std::string& bytes);

// Writes binarySource, binarySegLM, binarySegModel, binaryPosModel and Dict.
void WriteChineseData(const std::string& dataDir);
// Writes abbtitle, binaryEngPosModel and EngDict.
void WriteEnglishData(const std::string& dataDir);

}  // namespace tarnel::detail

#endif
