#include "model/Common.h"

#include <fstream>

namespace tarnel::detail {

const std::string g_Model_Header = "#bin,model";
const int g_Header_Len = static_cast<int>(g_Model_Header.size());
const std::string g_version = "Version: 2.3, Last update: 2011-07-14\n";
const std::string g_copyright =
    "Tarnel: A Chinese/English Lexical Analysis Toolkit\n"
    "Segmentation, POS tagging and tokenization with maximum-entropy models.\n";

bool IsBinaryModelFile(const std::string& path, bool& opened) {
    std::ifstream in(path.c_str(), std::ios::binary);
    opened = static_cast<bool>(in);
    if (!opened) return false;
    std::string head(g_Header_Len, '\0');
    in.read(&head[0], g_Header_Len);
    return in.gcount() == g_Header_Len && head == g_Model_Header;
}

}  // namespace tarnel::detail
