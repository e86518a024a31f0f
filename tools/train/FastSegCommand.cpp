/*
 * Runs the training command: it checks the options, feeds the corpus sentence by sentence to a
 * FastSegTrainer, applies the cutoff, trains and writes the model to the --out path. Option errors
 * return kCommandUsage before the character classes or the lexicon are loaded; later failures
 * return kCommandFailed. The trainer keeps pointers to the local character classes and lexicon, so
 * both are declared before it and outlive it.
 */
#include "FastSegCommand.h"

#include <iostream>
#include <memory>

#include "Arguments.h"
#include "CommandTable.h"
#include "CorpusReader.h"
#include "FastSegTrainer.h"
#include "MeCommands.h"
#include "chinese/CharType.h"
#include "util/WriteError.h"

namespace tarnel::detail {

namespace {

// Defaults chosen on the development sets.
const int kIterations = 10;
// A stored observation was seen at least once, so a cutoff of 1 drops nothing.
const int kCutoff = 1;

bool ReadOptions(const Arguments& args, int& iterations, int& cutoff, double& dropout) {
    // Equal answers mean that both options or neither were given.
    if (args.Has("lists") == args.Has("binary-lists")) {
        std::cerr << "Give exactly one of --lists and --binary-lists" << std::endl;
        return false;
    }
    return args.GetInt("iters", kIterations, 1, iterations) && args.GetInt("cutoff", kCutoff, 1, cutoff) &&
           args.GetFraction("lexicon-dropout", 0.0, dropout);
}

}  // namespace

int RunSegFast(const std::vector<std::string>& words) {
    Arguments args;
    int iterations = kIterations;
    int cutoff = kCutoff;
    double dropout = 0.0;
    CorpusEncoding encoding = CorpusEncoding::Detect;
    if (!args.Parse(words, {"out", "iters", "cutoff", "lists", "binary-lists", "lexicon", "lexicon-dropout", "e"}) ||
        !args.Require("out") || !ReadOptions(args, iterations, cutoff, dropout) ||
        !CorpusReader::EncodingOption(args, encoding)) {
        return kCommandUsage;
    }
    if (!args.RequireCorpus()) return kCommandUsage;
    CharType charType;
    Lexicon lexicon;
    if (!LoadCharClasses(args, charType) || !LoadLexicon(args, lexicon)) return kCommandFailed;
    // Must happen before the first AddSentence, which marks the sentence through the trainer's
    // pointer to this object.
    if (dropout > 0.0) lexicon = WithoutShare(lexicon, dropout);
    FastSegTrainer trainer(charType, args.Has("lexicon") ? &lexicon : nullptr);
    size_t rejected = 0;
    auto add = [&](const std::vector<std::string>& sentence, const std::vector<std::string>&) {
        rejected += trainer.AddSentence(sentence) ? 0 : 1;
    };
    const bool read = CorpusReader::ReadAll(args.Positional(), {false, true, encoding}, add);
    if (rejected > 0) std::cerr << rejected << " sentences skipped: a character spans two words" << std::endl;
    if (!read) return kCommandFailed;
    // AddSentence accepts an empty sentence without storing it, so a corpus with no rejections can
    // still leave nothing to train on.
    if (trainer.SentenceCount() == 0) {
        std::cerr << "No training sentences" << std::endl;
        return kCommandFailed;
    }
    trainer.ApplyCutoff(cutoff);
    std::cerr << trainer.FeatureCount() << " observations" << std::endl;
    trainer.Train(iterations, std::cerr);
    try {
        FastSegModel::Write(trainer.Result(), args.GetString("out", ""));
    } catch (const WriteError& fault) {
        std::cerr << fault.what() << std::endl;
        return kCommandFailed;
    }
    return kCommandOk;
}

}  // namespace tarnel::detail
