/*
 * Writes little-endian fields to a file in the order Create, writes, Finish. The first failed
 * write clears _ok and later writes then do nothing, so a caller may leave their results unread
 * and learn of the failure from Finish. A file still open when the writer is destroyed is closed
 * and removed.
 */
#include "util/BinaryWriter.h"

#include <cstring>
#include <stdexcept>

#include "util/WriteError.h"

namespace tarnel::detail {

namespace {

// Lowest byte first, whatever the byte order of this machine.
template <typename Bits>
bool PutLittleEndian(FILE* fp, Bits bits) {
    unsigned char bytes[sizeof(Bits)];
    for (size_t i = 0; i < sizeof(Bits); ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
    return std::fwrite(bytes, 1, sizeof(Bits), fp) == sizeof(Bits);
}

bool PutInt32(FILE* fp, int32_t value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return PutLittleEndian(fp, bits);
}

bool PutDouble(FILE* fp, double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return PutLittleEndian(fp, bits);
}

bool PutBytes(FILE* fp, const char* bytes, size_t length) {
    return length == 0 || std::fwrite(bytes, 1, length, fp) == length;
}

}  // namespace

BinaryWriter::~BinaryWriter() { Discard(); }

void BinaryWriter::Create(const std::string& path) {
    _path = path;
    _ok = true;
    _fp = std::fopen(path.c_str(), "wb");
    if (_fp == nullptr) throw WriteError(path, "Cannot write " + path + "\n");
}

bool BinaryWriter::WriteInt32(int32_t value) {
    if (_ok) _ok = PutInt32(_fp, value);
    return _ok;
}

bool BinaryWriter::WriteDouble(double value) {
    if (_ok) _ok = PutDouble(_fp, value);
    return _ok;
}

bool BinaryWriter::WriteBytes(const std::string& bytes) {
    if (_ok) _ok = PutBytes(_fp, bytes.data(), bytes.size());
    return _ok;
}

void BinaryWriter::Finish() {
    if (_fp == nullptr) throw std::logic_error("a binary file finished before it was created");
    bool ok = _ok && std::ferror(_fp) == 0;
    // fclose stands first so that it runs even after a failed write. It also flushes buffered
    // bytes, so a full disk may show only here.
    ok = std::fclose(_fp) == 0 && ok;
    // Cleared before the throw, so that the destructor's Discard does not close the file a second
    // time.
    _fp = nullptr;
    if (ok) return;
    std::remove(_path.c_str());
    throw WriteError(_path, "Cannot write " + _path + "\n");
}

void BinaryWriter::Discard() {
    if (_fp == nullptr) return;
    std::fclose(_fp);
    _fp = nullptr;
    std::remove(_path.c_str());
}

}  // namespace tarnel::detail
