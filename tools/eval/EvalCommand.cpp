/*
 * Runs one evaluation task: Parse fills the fields from the arguments, Run picks the task, and the
 * task method chooses the encoding, scores the files and prints the figures. The scorers report
 * their own problems, so the task methods only turn a false into kFailed. Figures are printed
 * after scoring has succeeded, so a failed run writes none to out. Parse sets fields without
 * resetting them first, so an object is meant for a single Run.
 */
#include "EvalCommand.h"

#include <iomanip>
#include <iostream>

#include "EntityScorer.h"
#include "EvalPage.h"
#include "SegmentationScorer.h"
#include "TagAccuracyScorer.h"
#include "TrainingWords.h"
#include "util/GbkText.h"

namespace tarnel::detail {

namespace {

// The synopsis and the options for every task, from the man page.
void PrintUsage() {
    const char* lead = "usage: ";
    for (const char* synopsis : page::eval::kSynopsis) {
        std::cerr << lead << synopsis << "\n";
        // Later lines are indented by the width of "usage: ", so they line up below the first.
        lead = "       ";
    }
    for (const page::eval::PageOption& option : page::eval::kCommonOptions) {
        std::cerr << lead << option.name << ": " << option.summary << "\n";
    }
}

const char* EncodingName(bool utf8) { return utf8 ? "UTF-8" : "GBK"; }

// Prints four decimals, so 2 of 3 gives 0.6667. The fixed format stays set on the stream, but the
// integer counts written after it are not affected.
void PrintFigure(std::ostream& out, const std::string& name, double value) {
    out << name << " " << std::fixed << std::setprecision(4) << value << "\n";
}

}  // namespace

// Reads the task, then name and value pairs; a repeated option keeps its last value. The task name
// itself is checked later, in Run, so a missing file option is reported before an unknown task.
bool EvalCommand::Parse(const std::vector<std::string>& args) {
    if (args.empty()) {
        return false;
    }
    _task = args[0];
    for (size_t i = 1; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) {
            std::cerr << "Option " << args[i] << " needs a value" << std::endl;
            return false;
        }
        const std::string& name = args[i];
        const std::string& value = args[i + 1];
        if (name == "--gold") {
            _gold = value;
        } else if (name == "--sys") {
            // --train-words is accepted for seg and pos alone; with another task it falls through
            // to the unknown option message.
            _system = value;
        } else if (name == "--train-words" && (_task == "seg" || _task == "pos")) {
            _trainWords = value;
        } else if (name == "-e") {
            if (!ParseEncodingName(value, _utf8)) {
                std::cerr << "-e takes utf8 or gbk, not \"" << value << "\"" << std::endl;
                return false;
            }
            _encoding = value;
        } else {
            std::cerr << "Unknown option " << name << std::endl;
            return false;
        }
    }
    // An empty value counts as a missing option.
    if (_gold.empty() || _system.empty()) {
        std::cerr << "Both --gold and --sys are needed" << std::endl;
        return false;
    }
    return true;
}

// Settles _utf8, so it has to run before the task methods copy that field into a format or pass it
// on. An explicit -e wins and the files are then not examined.
void EvalCommand::ChooseEncoding() {
    if (!_encoding.empty()) {
        std::cerr << "Encoding: " << EncodingName(_utf8) << " (-e " << _encoding << ")" << std::endl;
        return;
    }
    bool goldUtf8 = false;
    bool systemUtf8 = false;
    if (!CheckUtf8File(_gold, goldUtf8) || !CheckUtf8File(_system, systemUtf8)) {
        // Leaves _utf8 as it was, false without -e.
        return;  // the scorer reports the file it cannot read
    }
    _utf8 = goldUtf8 && systemUtf8;
    if (_utf8) {
        std::cerr << "Encoding: UTF-8 (both files are)" << std::endl;
    } else {
        // Names one file that forced GBK: the system file if gold is valid UTF-8, else the gold
        // file, even when neither is.
        std::cerr << "Encoding: GBK (" << (goldUtf8 ? _system : _gold) << " is not UTF-8)" << std::endl;
    }
}

int EvalCommand::Run(const std::vector<std::string>& args, std::ostream& out) {
    if (!Parse(args)) {
        PrintUsage();
        return kUsage;
    }
    // The two flags are tagged and wideSpaces: segpos also compares tags, and tok differs from seg
    // in not splitting at the ideographic space.
    if (_task == "seg") {
        return Segmentation("seg", false, true, out);
    }
    if (_task == "segpos") {
        return Segmentation("segpos", true, true, out);
    }
    if (_task == "tok") {
        return Segmentation("tok", false, false, out);
    }
    if (_task == "pos") {
        return Tagging(out);
    }
    if (_task == "ner") {
        return Entities(out);
    }
    std::cerr << "Unknown task " << _task << "\n";
    PrintUsage();
    return kUsage;
}

// Serves seg, segpos and tok, with prefix starting the names of the three main figures, as in
// "seg_f1".
int EvalCommand::Segmentation(const std::string& prefix, bool tagged, bool wideSpaces, std::ostream& out) {
    ChooseEncoding();
    WordLine::Format format;
    format.tagged = tagged;
    format.wideSpaces = wideSpaces;
    format.utf8 = _utf8;
    SegmentationScorer scorer(format);
    TrainingWords known;
    if (!_trainWords.empty()) {
        if (!known.Load(_trainWords, _utf8)) {
            return kFailed;
        }
        // The scorer keeps just the pointer, so known must stay alive until ScoreFiles returns.
        scorer.SetKnownWords(&known);
    }
    if (!scorer.ScoreFiles(_gold, _system)) {
        return kFailed;
    }
    PrintFigure(out, prefix + "_precision", scorer.Words().Precision());
    PrintFigure(out, prefix + "_recall", scorer.Words().Recall());
    PrintFigure(out, prefix + "_f1", scorer.Words().F1());
    if (!_trainWords.empty()) {
        PrintFigure(out, "oov_recall", scorer.OutOfVocabulary().Recall());
        out << "oov_words " << scorer.OutOfVocabulary().Gold() << "\n";
    }
    return kOk;
}

int EvalCommand::Tagging(std::ostream& out) {
    ChooseEncoding();
    TagAccuracyScorer scorer;
    TrainingWords known;
    if (!_trainWords.empty()) {
        if (!known.Load(_trainWords, _utf8)) {
            return kFailed;
        }
        scorer.SetKnownWords(&known);
    }
    if (!scorer.ScoreFiles(_gold, _system)) {
        return kFailed;
    }
    PrintFigure(out, "pos_accuracy", scorer.Accuracy());
    if (!_trainWords.empty()) {
        // For these counts gold and system are equal, so recall is the share of words tagged
        // right.
        PrintFigure(out, "known_accuracy", scorer.KnownTags().Recall());
        PrintFigure(out, "unknown_accuracy", scorer.UnknownTags().Recall());
        out << "unknown_words " << scorer.UnknownTags().Gold() << "\n";
    }
    return kOk;
}

int EvalCommand::Entities(std::ostream& out) {
    ChooseEncoding();
    EntityScorer scorer;
    if (!scorer.ScoreFiles(_gold, _system, _utf8)) {
        return kFailed;
    }
    PrintFigure(out, "entity_precision", scorer.All().Precision());
    PrintFigure(out, "entity_recall", scorer.All().Recall());
    PrintFigure(out, "entity_f1", scorer.All().F1());
    // Prints four lines per type, such as PER_precision to PER_entities. A type found only in the
    // system file appears too, with zero figures and 0 entities.
    for (const auto& type : scorer.ByType()) {
        PrintFigure(out, type.first + "_precision", type.second.Precision());
        PrintFigure(out, type.first + "_recall", type.second.Recall());
        PrintFigure(out, type.first + "_f1", type.second.F1());
        out << type.first << "_entities " << type.second.Gold() << "\n";
    }
    return kOk;
}

}  // namespace tarnel::detail
