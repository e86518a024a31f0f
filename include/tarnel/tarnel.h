#ifndef TARNEL_TARNEL_H
#define TARNEL_TARNEL_H

// The whole public interface of the tarnel library: load a ModelSet once,
// then analyse with one Analyzer per thread.
#include "tarnel/Analyzer.h"
#include "tarnel/AnalyzerPool.h"
#include "tarnel/Encoding.h"
#include "tarnel/Keywords.h"
#include "tarnel/LoadError.h"
#include "tarnel/ModelSet.h"
#include "tarnel/OrderedPool.h"
#include "tarnel/Sentences.h"
#include "tarnel/Task.h"
#include "tarnel/Text.h"
#include "tarnel/UserDictionary.h"
#include "tarnel/UserLexicon.h"

namespace tarnel {

// "Version: ..." as `tarnel -v` prints it, without the newlines.
const char* Version();

}  // namespace tarnel

#endif
