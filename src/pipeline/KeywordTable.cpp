/*
 * Holds the IDF values and stop words for keyword search and reads them from text files. A table
 * does not change once made: WithIdf and WithStopWords copy its data, read the file into the copy
 * and return a new table around it. When reading fails, the copy is dropped and the old table
 * stays as it was.
 */
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "pipeline/ImplAccess.h"
#include "pipeline/KeywordTableImpl.h"
#include "pipeline/ModelLoading.h"
#include "pipeline/ModelSetImpl.h"
#include "util/FormatError.h"
#include "util/LineReader.h"

namespace tarnel {

namespace {

using tarnel::detail::FormatError;
using tarnel::detail::LineReader;

// A directory opens as a file would, and then reads as empty.
void Open(LineReader& reader, const std::string& path) {
    struct stat info;
    const bool directory = stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    if (directory || !reader.Open(path, 0)) throw FormatError(path, -1, 0, path + ": cannot be opened\n");
}

// "word idf": the word, white space and a finite number of zero or more.
void ReadIdfLine(const LineReader& reader, const std::string& line, std::string& word, double& idf) {
    const size_t gap = line.find_first_of(" \t");
    // In "word 2.5" gap is 4 and value is 5. A line without white space, or with nothing after it,
    // leaves value at npos, and Fail must not return then, since value is used as an offset below.
    const size_t value = gap == std::string::npos ? gap : line.find_first_not_of(" \t", gap);
    if (value == std::string::npos) reader.Fail("expected a word and its IDF, white space between them");
    word = line.substr(0, gap);
    const char* start = line.c_str() + value;
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an old error would otherwise
    // reject a good number.
    errno = 0;
    idf = std::strtod(start, &end);
    // Text after the number fails through end, as in "1.5x". The isfinite test is needed because
    // strtod accepts "inf" and "nan" without an error.
    if (end == start || *end != '\0' || errno != 0 || !std::isfinite(idf) || idf < 0) {
        reader.Fail("the IDF of " + word + " is not a number of zero or more: " + start);
    }
}

// The copy carries over the half that read does not touch: new IDF values keep the stop words, and
// the other way round.
std::shared_ptr<const KeywordTable> Changed(const KeywordTable::Impl& impl, const std::string& path,
                                            void (KeywordTable::Impl::*read)(const std::string&)) {
    std::shared_ptr<KeywordTable::Impl> copy = std::make_shared<KeywordTable::Impl>(impl);
    try {
        ((*copy).*read)(path);
    } catch (const FormatError& fault) {
        throw LoadFailure(tarnel::detail::LoadErrorOf(fault));
    }
    return std::make_shared<const KeywordTable>(std::move(copy));
}

}  // namespace

void KeywordTable::Impl::ReadIdf(const std::string& path) {
    LineReader reader;
    Open(reader, path);
    idf.clear();
    std::string line;
    std::string word;
    double value = 0;
    std::vector<double> values;
    while (reader.Next(line)) {
        if (line.empty()) continue;
        ReadIdfLine(reader, line, word, value);
        // A word listed twice keeps its last value and counts once towards the median.
        idf[word] = value;
    }
    values.reserve(idf.size());
    for (const auto& entry : idf) values.push_back(entry.second);
    // Set before the early return, because the copy still holds the median of the previous list.
    median = 1;
    if (values.empty()) return;
    // Only the middle place has to be right, so a full sort is not needed. An even count takes the
    // upper of the two middle values: 1, 2, 3, 4 gives 3.
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    median = values[values.size() / 2];
}

void KeywordTable::Impl::ReadStopWords(const std::string& path) {
    LineReader reader;
    Open(reader, path);
    stopWords.clear();
    std::string line;
    while (reader.Next(line)) {
        if (!line.empty()) stopWords.insert(line);
    }
}

KeywordTable::KeywordTable(std::shared_ptr<const Impl> impl) : _impl(std::move(impl)) {}

KeywordTable::~KeywordTable() = default;

std::shared_ptr<const KeywordTable> KeywordTable::Of(const ModelSet& models) {
    // Built once, on the first call, and shared by all model sets that have no keyword table.
    static const std::shared_ptr<const KeywordTable> empty =
        std::make_shared<const KeywordTable>(std::make_shared<const Impl>());
    const std::shared_ptr<const KeywordTable>& table = detail::ImplAccess::Of(models).keywords;
    return table ? table : empty;
}

std::shared_ptr<const KeywordTable> KeywordTable::WithIdf(const std::string& path) const {
    return Changed(*_impl, path, &Impl::ReadIdf);
}

std::shared_ptr<const KeywordTable> KeywordTable::WithStopWords(const std::string& path) const {
    return Changed(*_impl, path, &Impl::ReadStopWords);
}

// An unlisted word gets the median rather than zero; Holds tells the two cases apart.
double KeywordTable::Idf(const std::string& word) const {
    auto found = _impl->idf.find(word);
    return found == _impl->idf.end() ? _impl->median : found->second;
}

bool KeywordTable::Holds(const std::string& word) const { return _impl->idf.count(word) != 0; }

bool KeywordTable::IsStopWord(const std::string& word) const { return _impl->stopWords.count(word) != 0; }

size_t KeywordTable::Size() const { return _impl->idf.size(); }

}  // namespace tarnel
