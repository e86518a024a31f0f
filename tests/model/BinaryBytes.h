/*
 * Builds the fields of a binary model file as byte strings for tests to compare with or load. A
 * number's bit pattern is copied into an unsigned integer and taken out lowest byte first, so the
 * result is the same on a host of either byte order.
 */
#ifndef TARNEL_TESTS_MODEL_BINARYBYTES_H
#define TARNEL_TESTS_MODEL_BINARYBYTES_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace tarnel::detail {
namespace Testing {

// Little-endian fields as the binary model files hold them.
template <typename Bits, typename Value>
std::string LittleEndianBytes(Value value) {
    Bits bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    std::string bytes;
    for (size_t i = 0; i < sizeof bits; ++i) bytes += static_cast<char>((bits >> (8 * i)) & 0xFF);
    return bytes;
}

inline std::string Int32Bytes(int32_t value) { return LittleEndianBytes<uint32_t>(value); }

inline std::string DoubleBytes(double value) { return LittleEndianBytes<uint64_t>(value); }

// The prefix counts bytes, without a terminator: "a b" gives 3, 0, 0, 0 and then the three
// characters.
inline std::string NameBytes(const std::string& name) { return Int32Bytes(static_cast<int32_t>(name.size())) + name; }

}  // namespace Testing
}  // namespace tarnel::detail

#endif
