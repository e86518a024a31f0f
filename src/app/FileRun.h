#ifndef TARNEL_APP_FILERUN_H
#define TARNEL_APP_FILERUN_H

#include <memory>
#include <string>

#include "app/LineLoop.h"
#include "tarnel/Analyzer.h"
#include "tarnel/ModelSet.h"
#include "tarnel/UserDictionary.h"
#include "tarnel/UserLexicon.h"

namespace tarnel::app {

struct FileRunSettings {
    tarnel::Task task = tarnel::Task::Seg;
    // "-" for standard input and standard output.
    std::string inPath;
    std::string outPath;
    tarnel::Encoding encoding = tarnel::Encoding::Gbk;
    // The script of the Chinese lines (see tarnel::Script).
    tarnel::Script script = tarnel::Script::Hans;
    // Worker threads; 1 analyses on the calling thread.
    int threads = 1;
    // Sends the progress to standard error, to keep standard output for the output lines.
    bool progressToStandardError = false;
    // Words that come out whole, carried by every worker; nullptr for none.
    const tarnel::UserDictionary* userWords = nullptr;
    // Likely words, carried by every worker; nullptr for none.
    const tarnel::UserLexicon* userLexicon = nullptr;
    // seg and segpos: Search gives each word's sub-words before it.
    tarnel::Granularity granularity = tarnel::Granularity::Word;
    tarnel::Rules rules = tarnel::Rules::None;
    // Line: each line is analysed as one sentence. Paragraph and File read
    // documents, each analysed sentence by sentence, one output line a
    // sentence (keywords: one a document).
    InputUnit unit = InputUnit::Line;
    // keywords: how many of each line or document (0 for all).
    size_t keywordCount = 20;
};

// What a run found in its input, for the warnings after it (RunFile gives
// that of UTF-8 read as GBK itself).
struct FileRunReport {
    // Lines holding bytes that are not UTF-8 (in UTF-8 mode).
    unsigned long invalidLines = 0;
    // In GBK mode: lines that hold bytes above 127 and read as UTF-8, and all lines holding such bytes.
    unsigned long utf8Lines = 0;
    unsigned long highByteLines = 0;
};

// Runs one task over a file with the task's own messages and progress, as
// the command line does, one tarnel::Analyzer per worker. A GBK input that
// looks like UTF-8 gets its warning before the first output line when its
// first 64 KB show it, else after the run when the whole input does. False, after a
// message, when the input cannot be opened or read or the output cannot be
// written. Throws LoadFailure, as Analyzer::SetUserDictionary does, before
// the input is opened.
bool RunFile(const std::shared_ptr<const tarnel::ModelSet>& models, const FileRunSettings& settings,
             FileRunReport& report);

}  // namespace tarnel::app

#endif
