#ifndef TARNEL_TESTS_TOOLS_TRAIN_TRAINTESTFILES_H
#define TARNEL_TESTS_TOOLS_TRAIN_TRAINTESTFILES_H

#include <string>
#include <vector>

#include "support/TempDir.h"

namespace TrainTest {

using tarnel::detail::TempDir;

void WriteFile(const std::string& path, const std::string& content);
std::string ReadFile(const std::string& path);
std::vector<std::string> ReadLines(const std::string& path);
// White-space-separated words of a line.
std::vector<std::string> Words(const std::string& line);

// Writes the nine character-class lists into dir, all empty but "Punc",
// which lists the full-width comma and the ideographic full stop.
void WriteCharLists(const TempDir& dir);

// Runs a subcommand with the given words, keeping its messages off the
// test output; they are returned in messages.
int RunQuietly(int (*command)(const std::vector<std::string>&), const std::vector<std::string>& args,
               std::string& messages);

// The feature names of a text model file.
std::vector<std::string> ModelFeatureNames(const std::string& path);

// GB bytes of a few characters and words used by the Chinese fixtures.
extern const std::string kZhong;   // zhong1, "middle"
extern const std::string kGuo;     // guo2, "country"
extern const std::string kRen;     // ren2, "person"
extern const std::string kMin;     // min2, "people"
extern const std::string kDe;      // de, the particle
extern const std::string kHao;     // hao3, "good"
extern const std::string kHen;     // hen3, "very"
extern const std::string kComma;   // full-width comma
extern const std::string kPeriod;  // ideographic full stop

}  // namespace TrainTest

#endif
