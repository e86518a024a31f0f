/*
 * Segments Chinese text into words and tags the words, for single sentences and for whole files.
 * Text goes through the segmenter first, and its output, held in _segmented, is what the tagger
 * reads. Initialize has to succeed before any other call, and with withPos set if tags are wanted.
 * The sentence calls and SegPosFile test _posReady before tagging, while TagFile and PosFile go
 * straight to the shared loop in TagLines.
 */
#include "app/ZLPSegPos.h"

#include <cstdint>
#include <fstream>
#include <iostream>

#include "chinese/ChineseText.h"
#include "chinese/LineWriter.h"
#include "model/Common.h"
#include "model/StrFun.h"

namespace Tarnel {

namespace {

const char* const kHashLine = "####################################";
const double kLmWeight = 0.3;
const int kSegOrder = 2;
const int kPosOrder = 2;

}  // namespace

// Members are built in the order the header declares them, which lets each one take raw pointers
// to those before it: _charType exists before the scorers, and each scorer before the segmenter or
// tagger that uses it. Reordering the declarations would pass null pointers or unset ones.
ZLPSegPos::ZLPSegPos()
    : _posReady(false), _charType(new CharType), _segScore(new SegScore(_charType.get())),
      _segmentor(new Segmentor(_segScore.get(), _charType.get(), kLmWeight, kSegOrder)),
      _posScore(new PosScore(_charType.get())), _posTagger(new PosTagger(_posScore.get(), kPosOrder)) {}

ZLPSegPos::~ZLPSegPos() {
    _charType.reset();
    _segScore.reset();
    _posScore.reset();
    _segmentor.reset();
    _posTagger.reset();
}

bool ZLPSegPos::Initialize(bool withPos) {
    std::cerr << "Initializing ......" << std::endl;
    if (!_charType->Initialize(true)) return false;
    _posReady = withPos;
    std::string lmPath = g_datapath + "binarySegLM";
    std::string segModelPath = g_datapath + "binarySegModel";
    // The segmenter is initialized only once its scorer has loaded, as the || stops at the first
    // failure.
    if (!_segScore->Initialize(lmPath, segModelPath) || !_segmentor->Initialize()) return false;
    if (withPos) {
        std::string posModelPath = g_datapath + "binaryPosModel";
        std::string dictPath = g_datapath + "Dict";
        if (!_posScore->Initialize(posModelPath, dictPath)) return false;
        _posTagger->Initialize();
    }
    std::cerr << "Initialization is finished." << std::endl;
    return true;
}

void ZLPSegPos::ReportNotInitialized() {
    std::cerr << kHashLine << '\n' << "The PosTagger has not been initialized." << kHashLine << std::endl;
}

void ZLPSegPos::SegmentSentence(std::string& in, std::string& out) { _segmentor->SegSentence(in, out); }

// _segmented is overwritten by each call, so two calls on one object must not overlap.
void ZLPSegPos::SegmentAndTag(std::string& in, std::string& out) {
    _segmentor->SegSentence(in, _segmented);
    _posTagger->TagSentence(_segmented, out);
}

void ZLPSegPos::TagSentence(std::string& in, std::string& out) {
    if (!_posReady) {
        ReportNotInitialized();
        // Clearing out keeps a refused call from leaving an earlier result that looks like this
        // sentence's tags.
        out.clear();
        return;
    }
    SegmentAndTag(in, out);
}

// A refused call returns false and leaves out as it was; a blank sentence counts as a success with
// an empty result.
bool ZLPSegPos::SegPosSentence(std::string& in, std::string& out, bool withPos) {
    if (withPos && !_posReady) {
        ReportNotInitialized();
        return false;
    }
    TrimLine(in);
    if (in.empty()) {
        out.clear();
    } else if (withPos) {
        SegmentAndTag(in, out);
    } else {
        _segmentor->SegSentence(in, out);
    }
    return true;
}

bool ZLPSegPos::SegmentFile(std::string& in, std::string& out) { return _segmentor->SegFile(in, out); }

bool ZLPSegPos::SegPosFile(std::string& in, std::string& out, bool withPos) {
    // Plain segmentation needs no POS model, so it is served before the readiness test.
    if (!withPos) return _segmentor->SegFile(in, out);
    if (!_posReady) {
        ReportNotInitialized();
        return false;
    }
    return TagFile(in, out);
}

bool ZLPSegPos::TagFile(std::string& in, std::string& out) { return TagLines(in, out, true, std::cout); }

// The input must already be segmented, since each line goes to the tagger as it stands.
bool ZLPSegPos::PosFile(std::string& in, std::string& out) { return TagLines(in, out, false, std::cerr); }

bool ZLPSegPos::TagLines(const std::string& in, const std::string& out, bool segmentFirst, std::ostream& progress) {
    std::ifstream input(in.c_str());
    if (!input) {
        std::cerr << kHashLine << '\n' << "Open " << in << " error." << '\n' << kHashLine << std::endl;
        return false;
    }
    LineWriter output;
    if (!output.Open(out)) return false;
    progress << "Processing:" << std::endl;
    uint32_t count = 0;
    std::string line;
    std::string tagged;
    while (std::getline(input, line)) {
        ++count;
        ReportProgress(progress, count, " sentences");
        TrimLine(line);
        // A blank line skips the tagger, so without this it would be written with the tags of the
        // line before it.
        tagged.clear();
        if (!line.empty()) {
            if (segmentFirst) {
                SegmentAndTag(line, tagged);
            } else {
                _posTagger->TagSentence(line, tagged);
            }
        }
        // Write runs once for each line read, blank ones included, so line n of the output belongs
        // to line n of the input.
        if (!output.Write(tagged)) return false;
    }
    // getline stops at a read error just as it does at the end of the file, so the input is
    // checked here, and the output closed, before the run counts as a success.
    if (!ReadToEnd(input, in) || !output.Close()) return false;
    progress << '\n' << count << " sentences in total." << std::endl;
    return true;
}

}  // namespace Tarnel
