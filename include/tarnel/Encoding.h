#ifndef TARNEL_ENCODING_H
#define TARNEL_ENCODING_H

namespace tarnel {

// The text encoding of an Analyzer's input and output. GBK is the engine's
// own; with UTF-8 every line is converted, and a character without a GBK
// form (or a byte that is not UTF-8) is one character to the analyser and
// comes out unchanged.
enum class Encoding { Gbk, Utf8 };

}  // namespace tarnel

#endif
