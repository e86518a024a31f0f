#ifndef TARNEL_APP_ZLPSEGPOS_H
#define TARNEL_APP_ZLPSEGPOS_H

#include <memory>
#include <ostream>
#include <string>

#include "chinese/CharType.h"
#include "chinese/PosScore.h"
#include "chinese/PosTagger.h"
#include "chinese/SegScore.h"
#include "chinese/Segmentor.h"

namespace Tarnel {

// The Chinese pipeline: owns and wires the character classes, the
// segmenter and the POS tagger, loads their models from the data directory
// and runs them over sentences and files.
class ZLPSegPos {
public:
    ZLPSegPos();
    ~ZLPSegPos();
    ZLPSegPos(const ZLPSegPos&) = delete;
    ZLPSegPos& operator=(const ZLPSegPos&) = delete;

    bool Initialize(bool withPos);

    // Both give "" for a line that is empty after trimming.
    void SegmentSentence(std::string& in, std::string& out);
    void TagSentence(std::string& in, std::string& out);
    bool SegPosSentence(std::string& in, std::string& out, bool withPos);

    bool SegmentFile(std::string& in, std::string& out);
    bool SegPosFile(std::string& in, std::string& out, bool withPos);
    bool TagFile(std::string& in, std::string& out);
    bool PosFile(std::string& in, std::string& out);

private:
    static void ReportNotInitialized();
    // The loop of TagFile and PosFile; segmentFirst tells them apart.
    bool TagLines(const std::string& in, const std::string& out, bool segmentFirst, std::ostream& progress);
    void SegmentAndTag(std::string& in, std::string& out);

    bool _posReady;
    std::unique_ptr<CharType> _charType;
    std::unique_ptr<SegScore> _segScore;
    std::unique_ptr<Segmentor> _segmentor;
    std::unique_ptr<PosScore> _posScore;
    std::unique_ptr<PosTagger> _posTagger;
    std::string _segmented;
};

}  // namespace Tarnel

#endif
