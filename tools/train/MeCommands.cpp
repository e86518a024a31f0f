/*
 * Trains the maximum-entropy models, with one shared routine driven by a small job record per
 * model. RunMe checks the options, loads character classes and lexicon, turns the corpus into an
 * EventSet through the builder that fits the job, prunes rare features, then trains and writes the
 * model. Bad options end with kCommandUsage, while unreadable input or failed training ends with
 * kCommandFailed. The order matters: the lexicon must be final before events are collected, and
 * the events must be final before the trainer is constructed.
 */
#include "MeCommands.h"

#include <functional>
#include <iostream>
#include <memory>

#include "Arguments.h"
#include "CommandTable.h"
#include "CorpusReader.h"
#include "EngEvents.h"
#include "EventSet.h"
#include "MeTrainer.h"
#include "NerEvents.h"
#include "PosEvents.h"
#include "SegEvents.h"
#include "chinese/CharType.h"
#include "util/FormatError.h"
#include "util/HashMix.h"

namespace tarnel::detail {

namespace {

// Takes the words of one sentence, their tags and the set to add events to. The segmentation
// builder ignores the tags.
typedef std::function<void(const std::vector<std::string>&, const std::vector<std::string>&, EventSet&)>
    EventBuilder;

// Selects the event builder. Both entity jobs share Ner and are told apart by the chinese flag.
enum class ModelKind { Seg, Pos, Eng, Ner };

// What differs between the models.
struct MeJob {
    ModelKind kind;
    const char* name;
    // Passed on to the corpus reader; false only for segmentation, whose events come from the word
    // boundaries alone.
    bool tagged;
    // Also decides whether character class lists are required and which lexicon options exist.
    bool chinese;
    // Defaults chosen on the development sets.
    int cutoff;
    // Variance of the Gaussian prior on the weights: a larger value penalizes large weights less.
    double l2Sigma2;
    int iterations;
    // The extra feature templates a model may have; it gets them all
    // unless --templates says otherwise, those of the lexicon when
    // --lexicon gives one.
    uint32_t extraTemplates;
    // Bits that become available only together with --lexicon, see ReadTemplates.
    uint32_t lexiconTemplates;
};

const MeJob kSegJob = {ModelKind::Seg, "seg-me", false, true, 1, 4.0, 400, SegScore::kExtraTemplates,
                       SegScore::kLexiconTemplates};
const MeJob kPosJob = {ModelKind::Pos, "pos-me", true, true, 2, 1.0, 200, PosScore::kExtraTemplates,
                       PosScore::kLexiconTemplates};
const MeJob kEngJob = {ModelKind::Eng, "eng-me", true, false, 1, 1.0, 200, EngPosScore::kExtraTemplates,
                       EngPosScore::kLexiconTemplates};
// The entity models have no extra templates; the Chinese one takes the lexicon's tags when given one.
const MeJob kNerJob = {ModelKind::Ner, "ner-me", true, true, 1, 1.0, 200, 0, 0};
const MeJob kEngNerJob = {ModelKind::Ner, "eng-ner-me", true, false, 1, 1.0, 200, 0, 0};

// The Chinese entity job has no lexicon template bits, so it has to be named here explicitly.
bool TakesLexicon(const MeJob& job) { return job.lexiconTemplates != 0 || (job.kind == ModelKind::Ner && job.chinese); }

// Only options that mean something for the job are listed, and Parse gets this list. A new option
// must be added here as well as where it is read.
std::vector<std::string> OptionNames(const MeJob& job) {
    std::vector<std::string> names = {"out", "cutoff", "l2", "l1", "iters", "threads", "templates", "e"};
    if (job.chinese) {
        names.push_back("lists");
        names.push_back("binary-lists");
    }
    if (TakesLexicon(job)) names.push_back("lexicon");
    if (TakesLexicon(job) && job.chinese) names.push_back("lexicon-dropout");
    return names;
}

bool ReadTrainerOptions(const Arguments& args, const MeJob& job, MeTrainerOptions& options, int& cutoff) {
    if (args.Has("l1") && args.Has("l2")) {
        std::cerr << "Give --l1 or --l2, not both" << std::endl;
        return false;
    }
    // The two flags are equal when both or neither option is given, and both cases are refused.
    // English jobs need no character classes.
    if (job.chinese && args.Has("lists") == args.Has("binary-lists")) {
        std::cerr << "Give exactly one of --lists and --binary-lists" << std::endl;
        return false;
    }
    // An absent --l1 leaves options.l1 at 0, which the trainer takes as "use the Gaussian prior".
    // Zero threads lets the trainer choose the number.
    return args.GetInt("cutoff", job.cutoff, 1, cutoff) && args.GetPositive("l2", job.l2Sigma2, options.l2Sigma2) &&
           args.GetPositive("l1", 0.0, options.l1) && args.GetInt("iters", job.iterations, 1, options.maxIterations) &&
           args.GetInt("threads", 0, 0, options.threads);
}

// --templates: "none" or a comma-separated list of extra template numbers.
bool ReadTemplates(const Arguments& args, const MeJob& job, uint32_t& templates) {
    // A lexicon template asked for without --lexicon is not in this mask, so it is refused as
    // unknown.
    const uint32_t known = job.extraTemplates | (args.Has("lexicon") ? job.lexiconTemplates : 0);
    templates = known;
    if (!args.Has("templates")) return true;
    const std::string list = args.GetString("templates", "");
    // From here the mask holds just what the list names, so "none" returns with no bits set.
    templates = 0;
    if (list == "none") return true;
    size_t start = 0;
    // The test is <= so that an empty list or a trailing comma yields one last empty item, which
    // is then refused. For "1," the second round starts at 2, equal to the size.
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        const std::string item = list.substr(start, end - start);
        // Digits only and at most two of them, so std::stoi can neither throw nor overflow.
        const bool digits =
            !item.empty() && item.size() <= 2 && item.find_first_not_of("0123456789") == std::string::npos;
        const int number = digits ? std::stoi(item) : -1;
        if (number < 0 || (known >> number & 1) == 0) {
            std::cerr << "--templates: no extra template " << item << std::endl;
            return false;
        }
        // Bit n stands for template n, so "2,5" gives 4 | 32 = 36. Naming a number twice changes
        // nothing.
        templates |= uint32_t(1) << number;
        start = end + 1;
    }
    return true;
}

// The lexicon of --lexicon: the English one for the English model, else
// the Chinese one; false, with the fault on stderr, when it cannot be read.
bool LoadJobLexicon(const Arguments& args, const MeJob& job, Lexicon& lexicon,
                    std::unique_ptr<EngLexicon>& engLexicon) {
    // The English entity job also takes this path, but it has no --lexicon option, so its lexicon
    // stays empty.
    if (job.kind != ModelKind::Eng) return LoadLexicon(args, lexicon);
    if (!args.Has("lexicon")) return true;
    try {
        engLexicon.reset(new EngLexicon(args.GetString("lexicon", "")));
    } catch (const FormatError& fault) {
        std::cerr << fault.what();
        return false;
    }
    return true;
}

// The returned function keeps its event object alive through a shared_ptr, because std::function
// needs a callable that can be copied. charType, the lexicons and rejected are handed over by
// pointer or reference and must outlive the builder.
EventBuilder MakeBuilder(const MeJob& job, CharType* charType, uint32_t templates, const Lexicon* lexicon,
                         const EngLexicon* engLexicon, size_t& rejected) {
    if (job.kind == ModelKind::Seg) {
        auto seg = std::make_shared<SegEvents>(charType, templates, lexicon);
        // AddSentence returns false for a sentence it cannot use; each one adds 1 to the caller's
        // counter.
        return [seg, &rejected](const std::vector<std::string>& words, const std::vector<std::string>&,
                                EventSet& events) { rejected += seg->AddSentence(words, events) ? 0 : 1; };
    }
    if (job.kind == ModelKind::Pos) {
        auto pos = std::make_shared<PosEvents>(charType, templates, lexicon);
        return [pos](const std::vector<std::string>& words, const std::vector<std::string>& tags, EventSet& events) {
            pos->AddSentence(words, tags, events);
        };
    }
    if (job.kind == ModelKind::Ner) {
        // A null charType marks the English entity model.
        auto ner = std::make_shared<NerEvents>(job.chinese ? charType : nullptr, lexicon);
        return [ner](const std::vector<std::string>& words, const std::vector<std::string>& tags, EventSet& events) {
            ner->AddSentence(words, tags, events);
        };
    }
    auto eng = std::make_shared<EngEvents>(templates, engLexicon);
    return [eng](const std::vector<std::string>& words, const std::vector<std::string>& tags, EventSet& events) {
        eng->AddSentence(words, tags, events);
    };
}

bool CollectEvents(const std::vector<std::string>& paths, const MeJob& job, CorpusEncoding encoding,
                   CharType* charType, uint32_t templates, const Lexicon* lexicon, const EngLexicon* engLexicon,
                   EventSet& events) {
    // Declared before the builder, which holds a reference to it.
    size_t rejected = 0;
    const EventBuilder build = MakeBuilder(job, charType, templates, lexicon, engLexicon, rejected);
    const bool read = CorpusReader::ReadAll(
        paths, {job.tagged, job.chinese, encoding},
        [&](const std::vector<std::string>& words, const std::vector<std::string>& tags) { build(words, tags, events); });
    // Skipped sentences and features are only reported; neither makes the run fail.
    if (rejected > 0) {
        std::cerr << rejected << " sentences skipped: a character spans two words" << std::endl;
    }
    if (events.SkippedFeatures() > 0) {
        std::cerr << events.SkippedFeatures() << " feature occurrences left out: their names cannot stand on a model line"
                  << std::endl;
    }
    // Checked only after a successful read, so that a reading failure is not also reported as an
    // empty corpus.
    if (read && events.EventCount() == 0) {
        std::cerr << "No training events" << std::endl;
        return false;
    }
    return read;
}

int RunMe(const std::vector<std::string>& words, const MeJob& job) {
    Arguments args;
    MeTrainerOptions options;
    int cutoff = 1;
    uint32_t templates = 0;
    CorpusEncoding encoding = CorpusEncoding::Detect;
    // The chain stops at the first fault. Parse must come first, since the later checks query the
    // parsed options.
    if (!args.Parse(words, OptionNames(job)) || !args.Require("out") ||
        !ReadTrainerOptions(args, job, options, cutoff) || !ReadTemplates(args, job, templates) ||
        !CorpusReader::EncodingOption(args, encoding)) {
        return kCommandUsage;
    }
    if (!args.RequireCorpus()) return kCommandUsage;
    CharType charType;
    if (job.chinese && !LoadCharClasses(args, charType)) {
        return kCommandFailed;
    }
    Lexicon lexicon;
    double dropout = 0.0;
    if (!args.GetFraction("lexicon-dropout", 0.0, dropout)) {
        return kCommandUsage;
    }
    std::unique_ptr<EngLexicon> engLexicon;
    if (!LoadJobLexicon(args, job, lexicon, engLexicon)) {
        return kCommandFailed;
    }
    // Applied before events are collected, so the features see the reduced lexicon. The lexicon
    // file itself is not changed.
    if (dropout > 0.0) lexicon = WithoutShare(lexicon, dropout);
    EventSet events;
    // Null means "no lexicon", which differs from an empty one. The English lexicon travels
    // separately through engLexicon.
    const Lexicon* chineseLexicon = args.Has("lexicon") && job.chinese ? &lexicon : nullptr;
    if (!CollectEvents(args.Positional(), job, encoding, &charType, templates, chineseLexicon, engLexicon.get(),
                       events)) {
        return kCommandFailed;
    }
    if (cutoff > 1) {
        // Must run before MeTrainer is constructed, as its constructor lays out the parameters
        // from these events. A cutoff of 1, the lowest accepted, needs no pass.
        events.ApplyCutoff(cutoff);
    }
    MeTrainer trainer(events, options);
    if (!trainer.Train()) {
        return kCommandFailed;
    }
    // Becomes the first line of the model file, so it must not contain a line break.
    const std::string title = std::string("tarnel ") + job.name + " model, " +
                              std::to_string(static_cast<long long>(events.ObservationCount())) + " training events";
    return trainer.WriteModel(args.GetString("out", ""), title) ? kCommandOk : kCommandFailed;
}

}  // namespace

// The directory form names the nine lists as directory + list name.
bool LoadCharClasses(const Arguments& args, CharType& charType) {
    if (args.Has("binary-lists")) {
        try {
            charType.LoadBinaryFile(args.GetString("binary-lists", ""));
        } catch (const FormatError& fault) {
            std::cerr << fault.what();
            return false;
        }
        return true;
    }
    std::string dir = args.GetString("lists", "");
    // An empty value is left alone, so the list names stay relative to the working directory.
    if (!dir.empty() && dir.back() != '/') {
        dir += '/';
    }
    charType.LoadTextLists(dir, std::cerr);
    return true;
}

// The lexicon of --lexicon, empty without it; false, with the fault on
// stderr, when it cannot be read.
bool LoadLexicon(const Arguments& args, Lexicon& lexicon) {
    if (!args.Has("lexicon")) return true;
    try {
        lexicon.Load(args.GetString("lexicon", ""));
    } catch (const FormatError& fault) {
        std::cerr << fault.what();
        return false;
    }
    return true;
}

// The lexicon without a share (0 to 1) of its words, the same ones for a
// given share: a model trained on words it nearly all holds would learn to
// trust it too far, as text from other domains holds words it lacks.
Lexicon WithoutShare(const Lexicon& lexicon, double share) {
    // The share scaled to 20 bits: 0.25 gives 262144. A share of 1 gives 1048576, above the
    // largest 20-bit value, so no word is kept.
    const uint64_t threshold = static_cast<uint64_t>(share * 1048576.0);
    std::vector<Lexicon::Word> kept;
    for (Lexicon::Word& word : lexicon.Words()) {
        uint64_t hash = 1469598103934665603ULL;
        for (unsigned char c : word.text) hash = (hash ^ c) * 1099511628211ULL;
        // The choice depends on the word's text alone, not on its position or on a random seed.
        // Words dropped at a small share are also dropped at any larger one, so runs with
        // different shares can be compared.
        if ((HashMix(hash) & 0xFFFFF) >= threshold) kept.push_back(std::move(word));
    }
    Lexicon result;
    result.Build(kept);
    return result;
}

int RunSegMe(const std::vector<std::string>& args) { return RunMe(args, kSegJob); }
int RunPosMe(const std::vector<std::string>& args) { return RunMe(args, kPosJob); }
int RunEngMe(const std::vector<std::string>& args) { return RunMe(args, kEngJob); }
int RunNerMe(const std::vector<std::string>& args) { return RunMe(args, kNerJob); }
int RunEngNerMe(const std::vector<std::string>& args) { return RunMe(args, kEngNerJob); }

}  // namespace tarnel::detail
