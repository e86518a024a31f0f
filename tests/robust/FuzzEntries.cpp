/*
 * Turns raw fuzz bytes into input for the loaders, converters and sentence engines and checks what
 * comes out. An entry returns an empty string when all went well, which includes a refusal that
 * gives its reason, and otherwise a description of the problem. Loader entries write the bytes to
 * a file in the FuzzWorkspace, load it and put the result to use; sentence entries hand the bytes
 * to engines the workspace holds. TextOracle and the checks here judge the output. Those engines
 * are shared between entries, so one that changes their rules or deleted words sets them back.
 */
#include "robust/FuzzEntries.h"


#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "chinese/FastSegModel.h"
#include "chinese/FastSegScore.h"
#include "chinese/LexiconMarks.h"
#include "chinese/SegScore.h"
#include "chinese/ChineseText.h"
#include "chinese/Segmentor.h"
#include "chinese/TextRules.h"
#include "english/EngPosScore.h"
#include "english/EngPosTagger.h"
#include "english/EngTokenizer.h"
#include "model/Common.h"
#include "model/Lexicon.h"
#include "model/MeEval.h"
#include "model/MeModel.h"
#include "model/Ngram.h"
#include "model/Vocab.h"
#include "pipeline/ImplAccess.h"
#include "robust/FuzzWorkspace.h"
#include "robust/TextOracle.h"
#include "robust/TinyModels.h"
#include "support/EngineLines.h"
#include "support/LoadFault.h"
#include "support/VocabIndices.h"
#include "util/FormatError.h"
#include "util/GbkText.h"
#include "util/WriteError.h"
#include "tarnel/UserLexicon.h"

namespace tarnel::detail {

namespace {

// EvaluateMe switches on ids 0 to 15 however many features the model has, so ids past its last
// feature are tried too.
const int kProbeFeatures = 16;
// A model with more tags than this is asked for tags -1 to 64 only and gets no sum check, because
// the sum would lack the remaining tags.
const int kProbeTags = 64;
// The tag search recombines every pair of its (beam x tags) candidates, so
// larger tag sets would make each run far too slow to fuzz.
const int kSearchTags = 12;
// ProbeIndices returns at most twice this many. QueryLm asks three n-grams for each pair of them,
// so 24 indices already mean 24 x 24 x 3 = 1728 queries.
const size_t kProbeIndices = 12;
// Limits the words that FirstWords takes from a fuzzed dictionary or lexicon, so that long inputs
// stay cheap to run.
const size_t kProbeWords = 12;

// Sentences that reach every lattice rule: known words, digit and letter runs,
// a letter run across an apostrophe, parentheses, punctuation, a log-zero bigram.
const std::vector<std::string>& ChineseProbes() {
    static const std::vector<std::string> probes = {
        "\xCE\xD2\xB5\xC4\xD6\xD0\xB9\xFA\xC8\xCB\xC3\xF1",
        "123\xC4\xEA abc'd e-f (\xCE\xD2)\xA3\xAC\xB5\xC4\xB5\xC4\xB5\xC4",
        "\xCD\xF5\xC3\xF7\xCB\xB9\xBF\xCB\xD2\xBB\xB0\xD9\xA3\xB0\xA3\xC1\xA1\xA1x"};
    return probes;
}

const std::vector<std::string>& EnglishProbes() {
    // Titles, abbreviations, contractions, quotes and brackets. AbbTitle runs these beside the
    // fuzzed file's own lines, so that even a damaged list meets text that depends on
    // abbreviations.
    static const std::vector<std::string> probes = {"Mr. Smith can't go to the U.S. today, etc.",
                                                    "``Hello'' (world) ; I'm here! 'quoted' dogs' wanna",
                                                    "Paris. Zurich. A. empty the go"};
    return probes;
}

// Passing the size keeps zero bytes that lie inside the input.
std::string Bytes(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// Runs load; false when it throws. A loader that refuses its input must say
// why: refusal is then "" when it did, the problem when it did not.
template <class Load>
bool Loads(Load load, const std::string& loader, std::string& refusal) {
    // Only a FormatError counts as a refusal; any other exception passes through and out of the
    // entry, so it cannot be mistaken for one. When load succeeds, refusal is left as it was, so
    // callers read it only after false.
    try {
        load();
        return true;
    } catch (const FormatError& fault) {
        refusal = *fault.what() == '\0' ? loader + " failed without a message" : "";
        return false;
    }
}

// Runs load; false when it throws.
template <class Load>
bool Loads(Load load) {
    // For callers to whom a refusal is either no problem at all or a problem whatever its message
    // says; the text is dropped.
    std::string refusal;
    return Loads(load, "", refusal);
}

// Runs write; false when it throws a WriteError.
template <class Write>
bool Writes(Write write) {
    try {
        write();
        return true;
    } catch (const WriteError&) {
        return false;
    }
}

// An input shorter than the header compares as different. The text entries use this to leave out
// the conversion of bytes that already carry the binary header.
bool StartsWithMarker(const std::string& bytes) { return bytes.compare(0, kModelHeader.size(), kModelHeader) == 0; }

// NaN is not equal to itself, so two NaN results need a test of their own. Everything else must
// match exactly, without a tolerance.
bool SameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

std::string JoinWords(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) line += word + " ";
    return line;
}

std::vector<std::string> FirstWords(const std::string& text) {
    std::vector<std::string> words = TextOracle::Words(text);
    if (words.size() > kProbeWords) words.resize(kProbeWords);
    return words;
}

std::vector<std::string> TagNames(MeModel& model) {
    // The names are in id order, so comparing two such lists compares the numbering of the tags as
    // well.
    std::vector<std::string> names;
    for (int tag = 0; tag < model.GetTagSize(); ++tag) names.push_back(model.GetTag(tag));
    return names;
}

// --- Maximum-entropy models ---

// Log probabilities of every tag (and of the ids just outside) given the
// first feature ids; a distribution of finite values must sum to one.
std::string EvaluateMe(MeModel& model, std::vector<double>& values) {
    std::vector<std::pair<int, double>> features;
    for (int id = 0; id < kProbeFeatures; ++id) features.emplace_back(id, 1.0);
    const int tags = model.GetTagSize();
    values.clear();
    // values[k] belongs to tag k - 1. A model of 3 tags is asked for tags -1 to 3, which gives 5
    // values, the first and last of them outside the model.
    for (int tag = -1; tag <= std::min(tags, kProbeTags); ++tag) values.push_back(MeEval::Eval(model, features, tag));
    if (values.front() != 0.0) return "eval of tag -1 is not 0";
    // With more than 64 tags the last value queried belongs to a real tag, so neither the check
    // for 0 nor the sum applies.
    if (tags > kProbeTags) return "";
    if (values.back() != 0.0) return "eval of the tag after the last is not 0";
    double sum = 0.0;
    // Leaves out the two outside values at the ends. The values are base 10 logarithms, and a
    // single one that is not finite ends the check without a problem.
    for (size_t k = 1; k + 1 < values.size(); ++k) {
        if (!std::isfinite(values[k])) return "";
        sum += std::pow(10.0, values[k]);
    }
    // A model without tags has nothing to sum and is let through with 0.
    if (tags > 0 && std::fabs(sum - 1.0) > 1e-6) return "tag probabilities sum to " + std::to_string(sum);
    std::vector<std::pair<std::string, double>> none;
    std::vector<std::pair<std::string, double>> outcomes;
    // Even with no feature active, there has to be one outcome for each tag.
    MeEval::EvalAll(model, none, outcomes, false);
    if (static_cast<int>(outcomes.size()) != tags) return "eval_all gives a wrong number of outcomes";
    return "";
}

std::string TagWithModel(const std::string& modelPath, const std::vector<std::string>& tags) {
    std::unique_ptr<const PosModel> model;
    std::ostringstream progress;
    // The file has already loaded as a plain MeModel, but a PosModel may still refuse it. That is
    // no problem here; only tagging that goes wrong is reported.
    if (!Loads([&] {
            model.reset(new PosModel(modelPath, FuzzWorkspace::Get().DataPath("Dict"),
                                     FuzzWorkspace::Get().CharClasses(), progress));
        })) {
        return "";
    }
    PosScore scorer(*model);
    PosTagger tagger(scorer, 2);
    for (const std::string& probe : ChineseProbes()) {
        const std::string tagged = EngineLines::Pos(tagger, probe);
        const std::string problem = TextOracle::CheckTagged(TextOracle::Words(probe), tagged, tags);
        if (!problem.empty()) return problem;
    }
    return "";
}

// Used from two sides: UseMe brings a fuzzed maximum-entropy model and takes the language model
// from the workspace, UseLm does the reverse. Only one half of the pair is fuzzed at a time, and a
// pair that SegModel refuses counts as no problem.
std::string SegmentWith(const std::string& lmPath, const std::string& mePath) {
    std::unique_ptr<const SegModel> model;
    std::ostringstream progress;
    if (!Loads([&] { model.reset(new SegModel(lmPath, mePath, FuzzWorkspace::Get().CharClasses(), progress)); })) {
        return "";
    }
    SegScore scorer(*model);
    Segmentor segmentor(scorer, 0.3);
    for (const std::string& probe : ChineseProbes()) {
        const std::string segmented = EngineLines::Seg(segmentor, probe);
        const std::string problem = TextOracle::CheckSegmented(probe, segmented);
        if (!problem.empty()) return problem;
    }
    return "";
}

// The model comes in loaded, since its refusal is dealt with by the caller, so a problem found
// here comes from segmenting with it.
std::string SegmentWithFast(const tarnel::detail::FastSegModel& model) {
    FastSegScore scorer(model);
    Segmentor segmentor(scorer);
    for (const std::string& probe : ChineseProbes()) {
        const std::string problem = TextOracle::CheckSegmented(probe, EngineLines::Seg(segmentor, probe));
        if (!problem.empty()) return problem;
    }
    return "";
}

// A loaded model must evaluate sanely and drive both searches.
std::string UseMe(MeModel& model, const std::string& path) {
    std::vector<double> values;
    std::string problem = EvaluateMe(model, values);
    // Tagging is left out above 12 tags because of its cost, while the segmenter runs whatever the
    // number of tags. Each step runs only if the ones before found nothing, so the first problem
    // is the one reported.
    if (problem.empty() && model.GetTagSize() <= kSearchTags) problem = TagWithModel(path, TagNames(model));
    if (problem.empty()) problem = SegmentWith(FuzzWorkspace::Get().DataPath("binarySegLM"), path);
    return problem;
}

// The binary form written from a text model must load and evaluate the same.
std::string CompareWithConverted(std::string& textPath, MeModel& text) {
    std::string binaryPath = FuzzWorkspace::Get().Path("me.bin");
    // A file left by an earlier run would look like the output of a failed conversion in the check
    // below.
    std::remove(binaryPath.c_str());
    MeModel converter;
    std::string refusal;
    // The converter may refuse a text that the loader took, provided it gives a reason and leaves
    // no file; refusal is then empty and the comparison ends without a problem.
    if (!Loads([&] { converter.ConvertToBinaryModel(textPath, binaryPath); }, "the ME converter", refusal)) {
        if (std::filesystem::exists(binaryPath)) return "a failed conversion left its output behind";
        return refusal;
    }
    MeModel binary;
    // Here a refusal is a problem whatever its message, because the file is the converter's own
    // finished output.
    if (!Loads([&] { binary.LoadModel(binaryPath); })) return "the converted binary model does not load";
    std::vector<double> textValues;
    std::vector<double> binaryValues;
    // The returned problems are ignored: MeText comes here only after UseMe found nothing wrong
    // with the text model, and for the binary one the values are compared directly.
    EvaluateMe(text, textValues);
    EvaluateMe(binary, binaryValues);
    if (TagNames(text) != TagNames(binary)) return "the converted model has other tags";
    // Equal tag lists mean equal numbers of values, so k is in range for both vectors.
    for (size_t k = 0; k < textValues.size(); ++k) {
        if (!SameValue(textValues[k], binaryValues[k])) return "the converted model evaluates differently";
    }
    return "";
}

// --- Language models ---

std::vector<int> ProbeIndices(Vocab& vocab) {
    std::vector<int> indices;
    // Takes the low indices first, then those in the word map, because the index a record brings
    // need not lie below Size(). A vocabulary of size 5 gives 0 to 4 and then its mapped indices,
    // some of them for the second time.
    for (int i = 0; i < vocab.Size() && indices.size() < kProbeIndices; ++i) indices.push_back(i);
    for (const auto& entry : vocab.Words()) {
        if (indices.size() >= 2 * kProbeIndices) break;
        indices.push_back(entry.first);
    }
    return indices;
}

// The result is always empty: the probabilities are dropped, and what is tested is that the
// queries come to a normal end.
std::string QueryLm(Ngram& lm, Vocab& vocab) {
    const std::vector<int> indices = ProbeIndices(vocab);
    for (size_t a = 0; a < indices.size(); ++a) {
        for (size_t b = 0; b < indices.size(); ++b) {
            // All three n-grams end in indices[a]. The longest is asked of models of order 1 and 2
            // as well, so histories longer than the order are covered; the modulo keeps its first
            // index inside the list.
            const std::vector<std::vector<int>> ngrams = {
                {indices[a]}, {indices[b], indices[a]}, {indices[(a + b) % indices.size()], indices[b], indices[a]}};
            for (const std::vector<int>& ngram : ngrams) lm.WordProb(ngram);
        }
        // An index below Size() need not have a word, so it is looked up with find. The word then
        // goes back through its text, behind the sentence start.
        const auto word = vocab.Words().find(indices[a]);
        if (word != vocab.Words().end()) lm.WordProb(IndicesOf(vocab, {"<s>", word->second, word->second}));
    }
    return "";
}

std::string UseLm(Ngram& lm, Vocab& vocab, const std::string& path, int order) {
    std::string problem = QueryLm(lm, vocab);
    // Only a model of order 2 goes on to the segmenter, which loads the file again by its path;
    // the other orders are just queried.
    if (problem.empty() && order == 2) {
        problem = SegmentWith(path, FuzzWorkspace::Get().DataPath("binarySegModel"));
    }
    return problem;
}

// A conversion either leaves a binary that loads or no file at all.
std::string ConvertArpa(const std::string& arpaPath, int order) {
    const std::string binaryPath = FuzzWorkspace::Get().Path("lm.bin");
    // Removes what an earlier run left, so that a file found after a failure must come from this
    // conversion.
    std::remove(binaryPath.c_str());
    Vocab vocab;
    Ngram converter(&vocab, order);
    std::ostringstream warnings;
    std::string refusal;
    if (!Loads([&] { converter.ConvertToBinaryFile(arpaPath, binaryPath, warnings); }, "the LM converter", refusal)) {
        if (std::filesystem::exists(binaryPath)) return "a failed LM conversion left its output behind";
        return refusal;
    }
    // The binary is read into a fresh vocabulary, so that words the converter already knew cannot
    // hide an index missing from the file.
    Vocab binaryVocab;
    Ngram binary(&binaryVocab, order);
    if (!Loads([&] { binary.LoadFile(binaryPath.c_str(), warnings); })) return "the converted binary LM does not load";
    return QueryLm(binary, binaryVocab);
}

// --- Character classes ---

struct ClassEntry {
    std::string key;
    int32_t value;
};

// In file order: punctuation, class codes, name codes, foreign-name keys. CheckClasses relies on
// these positions.
typedef std::vector<std::vector<ClassEntry>> ClassSections;

bool ReadInt32At(const std::string& bytes, size_t& pos, int32_t& value) {
    // Needs pos at or before the end of bytes, as the unsigned difference would wrap otherwise.
    // The callers move pos only over bytes they have checked, and a failed read leaves pos and
    // value unchanged.
    if (bytes.size() - pos < 4) return false;
    uint32_t bits = 0;
    // The lowest byte comes first in the file, so the loop runs from the last byte down: 02 01 00
    // 00 gives 0x0102 = 258. The cast keeps bytes from 0x80 up from being sign-extended.
    for (int i = 3; i >= 0; --i) bits = (bits << 8) | static_cast<unsigned char>(bytes[pos + i]);
    value = static_cast<int32_t>(bits);
    pos += 4;
    return true;
}

// Four counted sections of (length 0..256, key, value); false when truncated or a length is out of range.
bool ParseClassFile(const std::string& bytes, ClassSections& sections) {
    // A second reading of the format, apart from the loader's. BinarySource demands that both
    // accept the same files, so a change to the format has to be made in both places. Bytes after
    // the fourth section are ignored, and after false the sections may be partly filled.
    size_t pos = 0;
    sections.assign(4, std::vector<ClassEntry>());
    for (std::vector<ClassEntry>& section : sections) {
        int32_t count = 0;
        if (!ReadInt32At(bytes, pos, count)) return false;
        // A negative count reads as an empty section. A huge one does no harm, because the loop
        // ends at the first entry that the remaining bytes cannot supply.
        for (int32_t i = 0; i < count; ++i) {
            int32_t length = 0;
            ClassEntry entry;
            // The test for a negative length has to come before the casts below, which would turn
            // -1 into a huge size.
            if (!ReadInt32At(bytes, pos, length) || length < 0 || length > 256) return false;
            if (bytes.size() - pos < static_cast<size_t>(length)) return false;
            entry.key = bytes.substr(pos, static_cast<size_t>(length));
            pos += static_cast<size_t>(length);
            if (!ReadInt32At(bytes, pos, entry.value)) return false;
            section.push_back(entry);
        }
    }
    return true;
}

int FirstValue(const std::vector<ClassEntry>& section, const std::string& key) {
    // The first of several equal keys counts: with x stored as 3 and then as 5 the answer is 3,
    // and CheckClasses expects the loaded classes to agree.
    for (const ClassEntry& entry : section) {
        if (entry.key == key) return entry.value;
    }
    return -1;
}

std::string CheckClasses(CharType& classes, const ClassSections& sections) {
    // Punctuation and foreign-name keys only have to be present, so their lookup must answer 1
    // whatever value the file gave. The two code sections in between must return the value stored
    // first.
    for (const ClassEntry& entry : sections[0]) {
        if (classes.GetPuncType(entry.key) != 1) return "a punctuation key was lost";
    }
    for (const ClassEntry& entry : sections[1]) {
        if (classes.GetCharType(entry.key) != FirstValue(sections[1], entry.key)) return "a class code was lost";
    }
    for (const ClassEntry& entry : sections[2]) {
        if (classes.GetCNameType(entry.key) != FirstValue(sections[2], entry.key)) return "a name code was lost";
    }
    for (const ClassEntry& entry : sections[3]) {
        if (classes.GetFNameType(entry.key) != 1) return "a foreign-name key was lost";
    }
    return "";
}

bool SameAnswers(CharType& a, CharType& b, const std::string& key) {
    return a.GetPuncType(key) == b.GetPuncType(key) && a.GetCharType(key) == b.GetCharType(key) &&
           a.GetCNameType(key) == b.GetCNameType(key) && a.GetFNameType(key) == b.GetFNameType(key);
}

// Writing the classes and reading them back answers every lookup the same.
std::string RoundTrip(CharType& classes, const std::vector<std::string>& keys) {
    const std::string path = FuzzWorkspace::Get().Path("classes.bin");
    if (!Writes([&] { classes.WriteBinaryFile(path); })) {
        return std::filesystem::exists(path) ? "a failed write left its output behind" : "";
    }
    CharType reread;
    if (!Loads([&] { reread.LoadBinaryFile(path); })) return "written character classes do not load";
    for (const std::string& key : keys) {
        if (!SameAnswers(classes, reread, key)) return "written character classes answer differently";
    }
    return "";
}

std::vector<std::string> Lines(const std::string& text) {
    // A last line without a newline still counts, and a carriage return stays part of its line.
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// The entries a one-section list announces; false when its count line holds no number.
bool ListedEntries(const std::string& text, std::vector<std::string>& entries, bool& complete) {
    // The count stands on the second line and the entries follow from the third. With a count of
    // 3, five lines give three entries; four lines give two and set complete to false.
    const std::vector<std::string> lines = Lines(text);
    int count = 0;
    entries.clear();
    complete = true;
    // Extraction stops at the first character that does not fit, so a count followed by other text
    // is still a count. One of zero or below announces no entries and leaves the list complete.
    if (lines.size() < 2 || !(std::istringstream(lines[1]) >> count)) return false;
    for (int i = 0; i < count; ++i) {
        if (static_cast<size_t>(i) + 2 >= lines.size()) {
            complete = false;
            break;
        }
        entries.push_back(lines[static_cast<size_t>(i) + 2]);
    }
    return true;
}

std::string CheckList(const CharType::ClassMap& map, const std::vector<std::string>& entries, bool counted,
                      bool complete, const std::string& warnings) {
    if (!counted && !map.empty()) return "a list without a count loaded entries";
    for (const std::string& entry : entries) {
        // 2 is the type that CharList passes to BuildCharacterType, so it must come back with each
        // announced entry.
        const auto found = map.find(entry);
        if (found == map.end() || found->second != 2) return "a listed entry was lost";
    }
    // The other direction: nothing beyond the announced entries may be loaded. Comparing sizes
    // would not do, since a repeated line is one key in the map but two in entries.
    for (const auto& entry : map) {
        if (!entry.first.empty() && std::find(entries.begin(), entries.end(), entry.first) == entries.end()) {
            return "an entry outside the announced count was loaded";
        }
    }
    // A missing count or fewer lines than announced does not stop the loading, but it has to be
    // mentioned in the warnings.
    if ((!counted || !complete) && warnings.empty()) return "a malformed list gave no message";
    return "";
}

std::string LoadNineLists(const std::string& text, const std::vector<std::string>& entries) {
    // The slash at the end is needed, because the list names are appended directly.
    const std::string dir = FuzzWorkspace::Get().Path("lists/");
    std::filesystem::create_directories(dir);
    for (const char* name : {"Punc", "ANum", "CNum1", "CNum2", "EChar", "Date", "CFamilyName", "CGivenName",
                             "ForeignName"}) {
        TinyModels::WriteFile(dir + name, text);
    }
    CharType classes;
    std::ostringstream warnings;
    classes.LoadTextLists(dir, warnings);
    for (const std::string& entry : entries) {
        // The same text serves as all nine lists, so an entry stands in each of them at once.
        // GetCharType has to settle on one code for it, which must be 0.
        if (classes.GetPuncType(entry) != 1 || classes.GetCharType(entry) != 0 || classes.GetFNameType(entry) != 1) {
            return "the nine lists lost an entry";
        }
    }
    return RoundTrip(classes, entries);
}

// --- Sentences ---

std::string TagChineseWords(PosTagger& tagger, const std::vector<std::string>& words) {
    // The tagger takes a line that is already divided, so the words are joined with spaces and
    // must come back as the same words with tags.
    const std::string tagged = EngineLines::Pos(tagger, JoinWords(words));
    return TextOracle::CheckTagged(words, tagged, FuzzWorkspace::Get().ChineseTags());
}

std::string TokenizeAll(const EngToken& tokenizer, const std::vector<std::string>& lines) {
    for (const std::string& probe : lines) {
        const std::string tokens = EngineLines::Tok(tokenizer, probe);
        const std::string problem = TextOracle::CheckTokenized(probe, tokens);
        if (!problem.empty()) return problem;
    }
    return "";
}

}  // namespace

std::string FuzzEntries::MeText(const uint8_t* data, size_t size) {
    std::string path = FuzzWorkspace::Get().WriteInput("me.txt", "", data, size);
    MeModel model;
    std::string refusal;
    if (!Loads([&] { model.LoadModel(path); }, "the ME loader", refusal)) return refusal;
    // Reached only when the model loaded. UseMe gets the path too, because the tagger and the
    // segmenter load the file again for themselves.
    std::string problem = UseMe(model, path);
    // Input that happens to begin with the binary header is no text model, so there is nothing to
    // convert.
    if (problem.empty() && !StartsWithMarker(Bytes(data, size))) problem = CompareWithConverted(path, model);
    return problem;
}

std::string FuzzEntries::MeBinary(const uint8_t* data, size_t size) {
    // The header is supplied here, so that the fuzz bytes reach the binary reader without having
    // to hit upon it themselves.
    std::string path = FuzzWorkspace::Get().WriteInput("me.bin", kModelHeader, data, size);
    MeModel model;
    std::string refusal;
    if (!Loads([&] { model.LoadModel(path); }, "the binary ME loader", refusal)) return refusal;
    return UseMe(model, path);
}

// The lexicon is the set's own, so that a model that asks for one also loads.
std::string FuzzEntries::FastSegModel(const uint8_t* data, size_t size) {
    FuzzWorkspace& workspace = FuzzWorkspace::Get();
    const std::string path = workspace.WriteInput("fastSegModel", "", data, size);
    // The qualified names are needed: inside this member function, Lexicon and FastSegModel mean
    // the entries of those names, which hide the types.
    auto lexicon = std::make_shared<tarnel::detail::Lexicon>();
    lexicon->Build({{"\xD6\xD0\xB9\xFA", "ns", 10}});
    std::unique_ptr<const tarnel::detail::FastSegModel> model;
    std::string refusal;
    if (!Loads([&] { model.reset(new tarnel::detail::FastSegModel(path, workspace.CharClasses(), lexicon)); },
               "the fast segmentation loader", refusal)) {
        return refusal;
    }
    return SegmentWithFast(*model);
}

std::string FuzzEntries::Arpa(const uint8_t* data, size_t size) {
    // The first byte picks the order and the rest is the file: 0, 1 and 2 give orders 1, 2 and 3,
    // and 5 gives 1 + 5 % 3 = 3. Empty input means order 2 and an empty file, and skip is then 0
    // so that size - skip does not wrap.
    const int order = size > 0 ? 1 + data[0] % 3 : 2;
    const size_t skip = size > 0 ? 1 : 0;
    const std::string path = FuzzWorkspace::Get().WriteInput("lm.arpa", "", data + skip, size - skip);
    std::string problem;
    {
        // The inner scope frees this model and its vocabulary before ConvertArpa builds two more.
        Vocab vocab;
        Ngram lm(&vocab, order);
        std::ostringstream warnings;
        std::string refusal;
        problem = Loads([&] { lm.LoadFile(path.c_str(), warnings); }, "the ARPA reader", refusal)
                      ? UseLm(lm, vocab, path, order)
                      : refusal;
    }
    // problem is also empty when the reader refused the file with a message. Unlike in MeText, the
    // converter therefore gets refused files as well, and must either refuse them cleanly or write
    // a binary that loads.
    if (problem.empty() && !StartsWithMarker(Bytes(data + skip, size - skip))) problem = ConvertArpa(path, order);
    return problem;
}

std::string FuzzEntries::LmBinary(const uint8_t* data, size_t size) {
    const std::string path = FuzzWorkspace::Get().WriteInput("lm.bin", kModelHeader, data, size);
    Vocab vocab;
    // The order is fixed at 2, the one for which UseLm also runs the segmenter, so each model that
    // loads is searched with.
    Ngram lm(&vocab, 2);
    std::ostringstream warnings;
    std::string refusal;
    if (!Loads([&] { lm.LoadFile(path.c_str(), warnings); }, "the binary LM reader", refusal)) return refusal;
    return UseLm(lm, vocab, path, 2);
}

std::string FuzzEntries::BinarySource(const uint8_t* data, size_t size) {
    const std::string path = FuzzWorkspace::Get().WriteInput("classes", "", data, size);
    ClassSections sections;
    const bool wellFormed = ParseClassFile(Bytes(data, size), sections);
    CharType classes;
    std::string refusal;
    const bool loaded = Loads([&] { classes.LoadBinaryFile(path); }, "the character-class reader", refusal);
    // Both directions count: the loader may neither accept a file that ParseClassFile rejects nor
    // reject one that it accepts.
    if (loaded != wellFormed) {
        return loaded ? "a malformed character-class file loaded" : "a well-formed character-class file was refused";
    }
    // The file was rightly refused; what is left to report is a refusal without a message.
    if (!loaded) return refusal;
    std::string problem = CheckClasses(classes, sections);
    if (!problem.empty()) return problem;
    // Keys that the file may well lack, so that the answers for missing keys have to survive the
    // round trip too.
    std::vector<std::string> keys = {"", "B_0", "E_0"};
    for (const std::vector<ClassEntry>& section : sections)
        for (const ClassEntry& entry : section) keys.push_back(entry.key);
    return RoundTrip(classes, keys);
}

std::string FuzzEntries::CharList(const uint8_t* data, size_t size) {
    const std::string text = Bytes(data, size);
    const std::string path = FuzzWorkspace::Get().WriteInput("list", "", data, size);
    std::vector<std::string> entries;
    bool complete = true;
    // Works out from the text alone what the loader should find, before the loader has seen it.
    const bool counted = ListedEntries(text, entries, complete);
    std::ostringstream warnings;
    CharType classes;
    CharType::ClassMap map;
    classes.BuildCharacterType(2, path, &map, warnings);
    std::string problem = CheckList(map, entries, counted, complete, warnings.str());
    // Only a complete list goes on, because LoadNineLists does not look at the warnings and takes
    // each entry as loaded.
    if (problem.empty() && counted && complete) problem = LoadNineLists(text, entries);
    return problem;
}

std::string FuzzEntries::Dict(const uint8_t* data, size_t size) {
    FuzzWorkspace& workspace = FuzzWorkspace::Get();
    std::string dict = workspace.WriteInput("Dict", "", data, size);
    // The model is the workspace's own, so the dictionary is the only fuzzed part.
    std::string model = workspace.DataPath("binaryPosModel");
    std::unique_ptr<const PosModel> loaded;
    std::ostringstream progress;
    std::string refusal;
    if (!Loads([&] { loaded.reset(new PosModel(model, dict, workspace.CharClasses(), progress)); },
               "the POS dictionary loader", refusal)) {
        return refusal;
    }
    PosScore scorer(*loaded);
    // The words are cut from the dictionary's own text, so lookups have a good chance of meeting
    // its entries.
    const std::vector<std::string> words = FirstWords(Bytes(data, size));
    std::vector<int> tags;
    for (std::string word : words) {
        scorer.GetPossiblePos(word, tags);
        for (int tag : tags) {
            // A tag id must be one of the model's, from 0 to GetPosSize() - 1, even if the
            // dictionary names a tag the model does not have.
            if (tag < 0 || tag >= scorer.GetPosSize()) return "the dictionary offers tag id " + std::to_string(tag);
        }
    }
    if (words.empty()) return "";
    PosTagger tagger(scorer, 2);
    return TagChineseWords(tagger, words);
}

std::string FuzzEntries::EngDict(const uint8_t* data, size_t size) {
    FuzzWorkspace& workspace = FuzzWorkspace::Get();
    std::string dict = workspace.WriteInput("EngDict", "", data, size);
    std::string model = workspace.DataPath("binaryEngPosModel");
    std::unique_ptr<const EngPosModel> loaded;
    std::ostringstream progress;
    std::string refusal;
    if (!Loads([&] { loaded.reset(new EngPosModel(model, dict, progress)); }, "the English dictionary loader",
               refusal)) {
        return refusal;
    }
    const std::vector<std::string> words = FirstWords(Bytes(data, size));
    if (words.empty()) return "";
    EngPosScore scorer(*loaded);
    EngPosTagger tagger(&workspace.Tokenizer(), scorer, 2);
    // The words are passed on as finished tokens, so the tagged line is checked against them and
    // not against a tokenizer's result.
    const std::string tagged = EngineLines::TokPos(tagger, JoinWords(words), true);
    return TextOracle::CheckTagged(words, tagged, FuzzWorkspace::Get().EnglishTags());
}

std::string FuzzEntries::AbbTitle(const uint8_t* data, size_t size) {
    FuzzWorkspace& workspace = FuzzWorkspace::Get();
    const std::string dir = workspace.Path("abbtitle-scene");
    // The directory has to be there before the file is written. WriteInput takes a name inside the
    // workspace, so it writes the same file that the tokenizer then opens through dir.
    std::filesystem::create_directories(dir + "/data");
    workspace.WriteInput("abbtitle-scene/data/abbtitle", "", data, size);
    std::unique_ptr<const EngToken> tokenizer;
    std::string refusal;
    if (!Loads([&] { tokenizer.reset(new EngToken(dir + "/data/abbtitle")); }, "the abbtitle loader", refusal)) {
        return refusal;
    }
    std::vector<std::string> lines = EnglishProbes();
    // Up to eight lines of the fuzzed list also serve as text, so that its own entries are met.
    std::vector<std::string> own = Lines(Bytes(data, size));
    if (own.size() > 8) own.resize(8);
    lines.insert(lines.end(), own.begin(), own.end());
    return TokenizeAll(*tokenizer, lines);
}

std::string FuzzEntries::Seg(const uint8_t* data, size_t size) {
    const std::string input = Bytes(data, size);
    std::string segmented;
    // The models are the workspace's own, and the fuzz bytes are the sentence itself.
    FuzzWorkspace::Get().Chinese().Run(tarnel::Task::Seg, input, segmented);
    return TextOracle::CheckSegmented(input, segmented);
}

// Segmentation and tagging of a line tag the words that segmentation gives.
std::string FuzzEntries::SegPos(const uint8_t* data, size_t size) {
    SentenceAnalyzer& chinese = FuzzWorkspace::Get().Chinese();
    const std::string input = Bytes(data, size);
    std::string segmented;
    chinese.Run(tarnel::Task::Seg, input, segmented);
    std::string tagged;
    // This run starts from the input again and not from segmented, so the check sets two separate
    // segmentations against each other.
    chinese.Run(tarnel::Task::SegPos, input, tagged);
    return TextOracle::CheckTagged(TextOracle::Words(segmented), tagged, FuzzWorkspace::Get().ChineseTags());
}

// The searches again that deleted words cause still give a segmentation of the line.
std::string FuzzEntries::Deleted(const uint8_t* data, size_t size) {
    const std::string input = Bytes(data, size);
    std::vector<std::string> chars;
    SplitCharacters(input, chars);
    UserWordTrie deleted;
    // Each pair of neighbours, taken without overlap, becomes a deleted word: the characters a b c
    // d e give ab and cd, and e is left over. Writing i + 1 < size() avoids the wrap that size() -
    // 1 would have on an empty line.
    for (size_t i = 0; i + 1 < chars.size(); i += 2) deleted.Add(chars[i] + chars[i + 1], "", 0);
    SentenceAnalyzer& chinese = FuzzWorkspace::Get().Chinese();
    chinese.SetDeletedWords(&deleted);
    std::string segmented;
    chinese.Run(tarnel::Task::Seg, input, segmented);
    // The analyzer holds a pointer to the local trie, so it has to let go before this function
    // returns and the trie is destroyed.
    chinese.SetDeletedWords(nullptr);
    return TextOracle::CheckSegmented(input, segmented);
}

std::string FuzzEntries::Pos(const uint8_t* data, size_t size) {
    const std::string input = Bytes(data, size);
    const std::string tagged = EngineLines::Pos(FuzzWorkspace::Get().ChineseTagger(), input);
    // The input itself counts as the segmented line, so its own words are the ones that must come
    // back with tags.
    return TextOracle::CheckTagged(TextOracle::Words(TextOracle::Trimmed(input)), tagged,
                                   FuzzWorkspace::Get().ChineseTags());
}

std::string FuzzEntries::Tok(const uint8_t* data, size_t size) {
    // The whole input is one line here, newlines included, whereas AbbTitle splits its text first.
    return TokenizeAll(FuzzWorkspace::Get().Tokenizer(), {Bytes(data, size)});
}

namespace {

// Spans in order, none empty, that hold every byte of text but white space
// and zero bytes, and none of those.
std::string CheckCover(const std::string& text, const std::vector<Span>& spans) {
    size_t next = 0;
    for (const Span& span : spans) {
        // Tokens may touch, as begin may equal next. This test comes first because it keeps the
        // reads of text below in range.
        if (span.begin < next || span.begin >= span.end || span.end > text.size()) {
            return "a token empty, out of order or past the line";
        }
        for (size_t pos = next; pos < span.end; ++pos) {
            // Before begin a byte must be a separator, from begin on it must not be. For "a b"
            // with the spans 0-1 and 2-3, byte 1 is a separator and lies before 2, so both sides
            // agree and it passes.
            if (IsWordSeparator(text[pos]) != (pos < span.begin)) return "a byte left out or a separator inside a token";
        }
        next = span.end;
    }
    for (size_t pos = next; pos < text.size(); ++pos) {
        if (!IsWordSeparator(text[pos])) return "a byte after the last token left out";
    }
    return "";
}

}  // namespace

// The UD rules' tokens cover the line, and tokpos tags those tokens.
std::string FuzzEntries::TokUd(const uint8_t* data, size_t size) {
    const std::string input = Bytes(data, size);
    // A local tokenizer, so its rules need no setting back when the check below returns early. The
    // shared analyzer further down does need it.
    EngTokenizer tokenizer(&FuzzWorkspace::Get().Tokenizer());
    tokenizer.SetRules(EngRules::Ud);
    std::vector<Span> spans;
    tokenizer.TokenSpans(input, Span::kNoTag, false, spans);
    std::string problem = CheckCover(input, spans);
    if (!problem.empty()) return problem;
    SentenceAnalyzer& english = FuzzWorkspace::Get().English();
    english.SetRules(tarnel::Rules::Ud, nullptr);
    std::string tokens;
    english.Run(tarnel::Task::Tok, input, tokens);
    std::string tagged;
    english.Run(tarnel::Task::TokPos, input, tagged);
    // Set back before the verdict, so that the next entry finds the default rules whether or not
    // this one reports a problem.
    english.SetRules(tarnel::Rules::None, nullptr);
    return TextOracle::CheckTagged(TextOracle::Words(tokens), tagged, FuzzWorkspace::Get().EnglishTags());
}

std::string FuzzEntries::TokPos(const uint8_t* data, size_t size) {
    // The lowest bit of the first byte picks the mode, and the rest is the line: an odd byte means
    // finished tokens, an even one plain text. Empty input is an empty plain line.
    const bool tokenized = size > 0 && (data[0] & 1) != 0;
    const std::string input = size > 0 ? Bytes(data + 1, size - 1) : "";
    std::string words = input;
    // For plain text the expected words come from the tokenizer on its own, so tagging may not
    // alter the tokens.
    if (!tokenized) words = EngineLines::Tok(FuzzWorkspace::Get().Tokenizer(), input);
    std::string tagged;
    if (tokenized) {
        tagged = EngineLines::TaggedTokens(FuzzWorkspace::Get().English(), input);
    } else {
        FuzzWorkspace::Get().English().Run(tarnel::Task::TokPos, input, tagged);
    }
    return TextOracle::CheckTagged(TextOracle::Words(TextOracle::Trimmed(words)), tagged,
                                   FuzzWorkspace::Get().EnglishTags());
}

std::string FuzzEntries::Entities(const uint8_t* data, size_t size) {
    // The lowest bit of the first byte picks the task, odd for TokNer and even for Ner; empty
    // input runs Ner on an empty line.
    const tarnel::Task task = size > 0 && (data[0] & 1) != 0 ? tarnel::Task::TokNer : tarnel::Task::Ner;
    const std::string input = size > 0 ? Bytes(data + 1, size - 1) : "";
    SentenceAnalyzer& analyzer = FuzzWorkspace::Get().Entities();
    std::vector<Span> spans;
    analyzer.Analyze(task, input, spans);
    size_t next = 0;
    for (const WordEntity& entity : analyzer.Entities()) {
        // Entities are bounded by word positions, which is why the limit is the number of spans
        // and not of bytes. They may touch but not overlap.
        if (entity.begin < next || entity.begin >= entity.end || entity.end > spans.size()) {
            return "an entity out of order or past the words";
        }
        if (entity.type != "PER" && entity.type != "LOC" && entity.type != "ORG") return "an entity of type " + entity.type;
        next = entity.end;
    }
    std::string line;
    analyzer.Format(task, input, spans, line);
    size_t closes = 0;
    // Counts each closing bracket with a type name right after it. The input may hold such text
    // itself, so more than the number of entities is fine and only fewer is a problem. A bracket
    // at the very end is harmless too: at + 1 is then the line's size, for which substr gives an
    // empty string.
    for (size_t at = line.find(']'); at != std::string::npos; at = line.find(']', at + 1)) {
        const std::string type = line.substr(at + 1, 3);
        closes += type == "PER" || type == "LOC" || type == "ORG" ? 1 : 0;
    }
    return closes >= analyzer.Entities().size() ? "" : "a line without the brackets of its entities";
}

// The rules' spans lie in order inside the line, and the segmentation they
// constrain keeps every character of the text the engine reads.
std::string FuzzEntries::Rules(const uint8_t* data, size_t size) {
    static GbkText codec;
    static TextRules rules;
    const std::string input = Bytes(data, size);
    std::string gbk;
    codec.ToGbk(input, gbk);
    std::vector<std::string> chars;
    SplitCharacters(gbk, chars);
    std::vector<TextRules::Match> matches;
    rules.Find(chars, &codec.StandIns(), matches);
    size_t next = 0;
    for (const TextRules::Match& match : matches) {
        // Begin and length count characters, not bytes. A match must cover at least one character,
        // carry a tag and start no earlier than the end of the one before.
        if (match.begin < next || match.length == 0 || match.begin + match.length > chars.size() || !match.tag) {
            return "a rule span out of order or past the line";
        }
        next = match.begin + match.length;
    }
    SentenceAnalyzer& chinese = FuzzWorkspace::Get().Chinese();
    chinese.SetRules(tarnel::Rules::Web, &codec.StandIns());
    std::string segmented;
    chinese.Run(tarnel::Task::Seg, gbk, segmented);
    chinese.SetRules(tarnel::Rules::None, nullptr);
    return TextOracle::CheckSegmented(gbk, segmented);
}

// --- Lexicons ---

namespace {

bool HoldsWord(const tarnel::detail::Lexicon& lexicon, const tarnel::detail::Lexicon* extra, const std::string& word) {
    // extra may be null, in which case lexicon alone decides.
    return lexicon.Find(word).word || (extra != nullptr && extra->Find(word).word);
}

// Every mark of the sentences lies inside its sentence, and every word a
// mark begins is a word of lexicon or extra (a mark of 255 stands for any
// longer word too).
std::string CheckMarks(const tarnel::detail::Lexicon& lexicon, const tarnel::detail::Lexicon* extra,
                       const std::vector<std::string>& sentences) {
    LexiconMarks marks;
    std::vector<std::string> chars;
    for (const std::string& sentence : sentences) {
        SplitCharacters(sentence, chars);
        marks.MarkSentence(chars, lexicon, extra);
        for (size_t i = 0; i < chars.size(); ++i) {
            const LexiconMarks::Mark& mark = marks.At(i);
            // From position i there are size - i characters left, and i + 1 end there. In a
            // sentence of 5 with i = 3, begin may be at most 2 and end at most 4.
            if (mark.begin > chars.size() - i || mark.end > i + 1 || mark.inside > chars.size()) {
                return "a lexicon mark reaches past its sentence";
            }
            // Neither value gives a length to look up: with 0 no word begins here, and 255 does
            // not say how long the word is.
            if (mark.begin == 0 || mark.begin == UINT8_MAX) continue;
            std::string word;
            // Puts the marked word together again from its characters. Only begin is looked up in
            // this way; end and inside are checked for their range alone.
            for (size_t k = i; k < i + mark.begin; ++k) word += chars[k];
            if (!HoldsWord(lexicon, extra, word)) return "a lexicon mark begins no word of the lexicon";
        }
    }
    return "";
}

}  // namespace

std::string FuzzEntries::Lexicon(const uint8_t* data, size_t size) {
    FuzzWorkspace& workspace = FuzzWorkspace::Get();
    const std::string path = workspace.WriteInput("Lexicon", "", data, size);
    tarnel::detail::Lexicon lexicon;
    std::string refusal;
    if (!Loads([&] { lexicon.Load(path); }, "the lexicon loader", refusal)) return refusal;
    // Loading, writing and loading again must keep the node count and the tags.
    const std::string copy = workspace.Path("Lexicon.copy");
    if (!Writes([&] { lexicon.Write(copy); })) return "a loaded lexicon cannot be written";
    tarnel::detail::Lexicon again;
    if (!Loads([&] { again.Load(copy); })) return "a written lexicon does not load";
    if (again.NodeCount() != lexicon.NodeCount() || again.Tags() != lexicon.Tags()) {
        return "a lexicon written and read again differs";
    }
    const tarnel::detail::Lexicon none;
    const std::string problem = CheckMarks(lexicon, nullptr, ChineseProbes());
    // The same lexicon is tried in both places, first as the main one and then as the extra beside
    // an empty one.
    return problem.empty() ? CheckMarks(none, &lexicon, ChineseProbes()) : problem;
}

std::string FuzzEntries::UserLexicon(const uint8_t* data, size_t size) {
    // The lowest bit of the first byte picks the encoding, odd for UTF-8 and even for GBK; the
    // rest is the file.
    const bool utf8 = size > 0 && (data[0] & 1) != 0;
    const std::string text = size > 0 ? Bytes(data + 1, size - 1) : "";
    // Steps over the option byte only if there is one; for empty input the pointer stays put and
    // the length is 0.
    const std::string path = FuzzWorkspace::Get().WriteInput("likely.txt", "", data + (size > 0), text.size());
    // An upper bound: "a" and "b" on two lines give 2 with or without a newline after b being
    // needed, while a final newline adds one more.
    const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    tarnel::UserLexicon words;
    const std::optional<tarnel::LoadError> error = LoadFailureOf(
        [&] { words = tarnel::UserLexicon::Load(path, utf8 ? tarnel::Encoding::Utf8 : tarnel::Encoding::Gbk); });
    if (error) {
        // The reason has to start with the path of the file, so that a user can tell which file is
        // meant.
        if (error->reason.compare(0, path.size(), path) != 0) return "a lexicon fault that names no file";
        // The negative test comes before the cast, which would make such a line number huge.
        return error->line < 0 || static_cast<size_t>(error->line) > lines ? "a lexicon fault past the last line" : "";
    }
    if (words.Size() > lines) return "more lexicon words than lines";
    const std::shared_ptr<const tarnel::detail::Lexicon> built = ImplAccess::Of(words).Built();
    // Without a built lexicon there are no marks to check.
    if (!built) return "";
    // The file's own words, one after the other, meet its entries.
    std::string joined;
    // Marks are set on GBK characters, so UTF-8 text is converted before its words are cut out.
    GbkText codec;
    if (utf8) {
        codec.ToGbk(text, joined);
    } else {
        joined = text;
    }
    std::vector<std::string> sentences = ChineseProbes();
    sentences.push_back("");
    // The words are appended without spaces to one sentence, so marks can also arise across the
    // places where they meet.
    for (const std::string& word : FirstWords(joined)) sentences.back() += word;
    const tarnel::detail::Lexicon none;
    return CheckMarks(none, built.get(), sentences);
}

FuzzEntries::Entry FuzzEntries::ByName(const std::string& name) {
    // Built on the first call. An entry can be reached by name only once it is listed here.
    static const std::map<std::string, Entry> entries = {
        {"me_text", MeText}, {"me_binary", MeBinary}, {"fast_seg_model", FastSegModel},         {"arpa", Arpa}, {"lm_binary", LmBinary},
        {"binary_source", BinarySource}, {"char_list", CharList}, {"dict", Dict}, {"engdict", EngDict},
        {"abbtitle", AbbTitle}, {"seg", Seg},                  {"segpos", SegPos}, {"deleted", Deleted}, {"pos", Pos},
        {"tok", Tok},           {"tokpos", TokPos},         {"tok_ud", TokUd}, {"rules", Rules},
        {"entities", Entities},
        {"lexicon", Lexicon},   {"user_lexicon", UserLexicon}};
    const auto found = entries.find(name);
    // An unknown name gives null, which the caller has to test before calling the result.
    return found == entries.end() ? nullptr : found->second;
}

}  // namespace tarnel::detail
