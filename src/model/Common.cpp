#include "model/Common.h"

namespace Tarnel {

const std::string g_datapath = "data/";
const std::string g_Model_Header = "#bin,model";
const int g_Header_Len = static_cast<int>(g_Model_Header.size());
const std::string g_version = "Version: 2.3, Last update: 2011-07-14\n";
const std::string g_copyright =
    "Tarnel: A Chinese/English Lexical Analysis Toolkit\n"
    "Segmentation, POS tagging and tokenization with maximum-entropy models.\n";

}  // namespace Tarnel
