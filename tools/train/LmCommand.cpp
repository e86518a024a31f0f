/*
 * Estimates a bigram language model over character/tag tokens and can measure it on a dev corpus.
 * RunSegLm loads the character classes, turns each corpus sentence into tokens through
 * SegLmTokens, feeds them to the estimator and writes an ARPA file. With --dev, MeasureDevFigures
 * then reads that written file back, so the figures describe the model as stored. Training and
 * measuring share one SegLmTokens, which keeps their token forms identical.
 */
#include "LmCommand.h"

#include <cmath>
#include <fstream>
#include <iomanip>
#include <iostream>

#include "Arguments.h"
#include "CommandTable.h"
#include "CorpusReader.h"
#include "NgramEstimator.h"
#include "chinese/CharType.h"
#include "chinese/ChineseText.h"
#include "chinese/Segmentor.h"
#include "model/Ngram.h"
#include "model/Vocab.h"
#include "util/FormatError.h"

namespace tarnel::detail {

namespace {

// The lists whose classes decide the token stems.
const char* const kClassLists[] = {"ANum", "CNum1", "CNum2", "EChar", "Date"};

// Needs position < length. A three-character word gets /B, /M, /E; a one-character word must be
// caught first, or it would be tagged /B.
const char* TagOf(size_t position, size_t length) {
    if (length == 1) {
        return "/S";
    }
    return position == 0 ? "/B" : position + 1 == length ? "/E" : "/M";
}

// A missing class list would give tokens the runtime never forms.
bool LoadLists(std::string dir, CharType& charType) {
    // An empty dir stays empty, since adding a slash would point at the file system root.
    if (!dir.empty() && dir.back() != '/') {
        dir += '/';
    }
    for (const char* name : kClassLists) {
        // No result of LoadTextLists is checked here, so a missing list has to be caught before
        // that call.
        if (!std::ifstream((dir + name).c_str())) {
            std::cerr << "Cannot open " << dir << name << std::endl;
            return false;
        }
    }
    charType.LoadTextLists(dir, std::cerr);
    return true;
}

void ReportDevFigures(const LmDevFigures& figures) {
    if (figures.tokens > 0) {
        std::cerr << "dev_perplexity " << std::fixed << std::setprecision(4) << figures.Perplexity() << "\n";
    }
    std::cerr << "dev_tokens " << figures.tokens << "\n"
              << "dev_unknown " << figures.unknown << std::endl;
}

}  // namespace

const std::vector<std::string>& SegLmTokens::Of(const std::vector<std::string>& words) {
    _tokens.clear();
    for (const std::string& word : words) {
        // _chars is refilled for each word and its size is the word length TagOf needs. Words of
        // two and one characters give tags /B, /E, /S.
        SplitCharacters(word, _chars);
        for (size_t i = 0; i < _chars.size(); ++i) {
            _tokens.push_back(Segmentor::TokenOf(_charType, _chars[i]) + TagOf(i, _chars.size()));
        }
    }
    return _tokens;
}

double LmDevFigures::Perplexity() const {
    // Ten to the negative mean log10 probability: a sum of -6 over 3 tokens gives 100. Zero stands
    // for "no tokens", not for a perplexity.
    return tokens > 0 ? std::pow(10.0, -log10Prob / static_cast<double>(tokens)) : 0.0;
}

bool MeasureDevFigures(const std::string& arpaPath, const std::vector<std::string>& devPaths, CorpusEncoding encoding,
                       SegLmTokens& tokens, LmDevFigures& figures) {
    Vocab vocab;
    Ngram lm(&vocab, 2);
    try {
        lm.ReadFile(arpaPath.c_str(), std::cerr);
    } catch (const FormatError& fault) {
        std::cerr << fault.what();
        return false;
    }
    // Reset only after the model has loaded, so a failed load leaves the caller's figures
    // untouched.
    figures = LmDevFigures();
    std::vector<int> bigram(2);
    // Scores word after the history in bigram[0], then makes it the history of the next call.
    // Calls must therefore follow sentence order.
    auto score = [&](int word) {
        bigram[1] = word;
        figures.log10Prob += lm.WordProb(bigram);
        ++figures.tokens;
        bigram[0] = word;
    };
    return CorpusReader::ReadAll(
        devPaths, {false, true, encoding}, [&](const std::vector<std::string>& words, const std::vector<std::string>&) {
            // Restarts the history, so no bigram crosses a sentence boundary.
            bigram[0] = Vocab::kBeginIndex;
            for (const std::string& token : tokens.Of(words)) {
                const int index = vocab.Find(token);
                // An unknown token is counted here and still scored, so it also weighs on the
                // perplexity.
                figures.unknown += index == Vocab::kUnknownIndex ? 1 : 0;
                score(index);
            }
            // The end mark counts as a token: a sentence of three characters adds 4 to tokens.
            score(Vocab::kEndIndex);
        });
}

int RunSegLm(const std::vector<std::string>& words) {
    Arguments args;
    CorpusEncoding encoding = CorpusEncoding::Detect;
    if (!args.Parse(words, {"lists", "out", "dev", "e"}) || !args.Require("lists") || !args.Require("out") ||
        !CorpusReader::EncodingOption(args, encoding)) {
        return kCommandUsage;
    }
    if (!args.RequireCorpus()) return kCommandUsage;
    CharType charType;
    if (!LoadLists(args.GetString("lists", ""), charType)) {
        return kCommandFailed;
    }
    SegLmTokens tokens(&charType);
    NgramEstimator estimator;
    const bool read = CorpusReader::ReadAll(
        args.Positional(), {false, true, encoding}, [&](const std::vector<std::string>& sentence, const std::vector<std::string>&) {
            estimator.AddSentence(tokens.Of(sentence));
        });
    const std::string out = args.GetString("out", "");
    // The file must be complete before the dev step below, which reads it from the same path.
    if (!read || !estimator.Estimate() || !estimator.WriteArpa(out)) {
        return kCommandFailed;
    }
    if (!args.Has("dev")) {
        return kCommandOk;
    }
    LmDevFigures figures;
    if (!MeasureDevFigures(out, {args.GetString("dev", "")}, encoding, tokens, figures)) {
        return kCommandFailed;
    }
    ReportDevFigures(figures);
    return kCommandOk;
}

}  // namespace tarnel::detail
