#ifndef TARNEL_UTIL_BINARYWRITER_H
#define TARNEL_UTIL_BINARYWRITER_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace tarnel::detail {

// Writes a binary model file of little-endian fields. A file that is not
// finished successfully is removed, so no half-written model stays behind.
class BinaryWriter {
public:
    BinaryWriter() = default;
    ~BinaryWriter();
    BinaryWriter(const BinaryWriter&) = delete;
    BinaryWriter& operator=(const BinaryWriter&) = delete;

    // Throws a WriteError ("Cannot write " + path) when the file cannot be created.
    void Create(const std::string& path);

    bool WriteInt32(int32_t value);
    bool WriteDouble(double value);
    bool WriteBytes(const std::string& bytes);

    // Closes the file; on any failed write removes it and throws a
    // WriteError ("Cannot write " + path).
    void Finish();
    // Closes and removes the file.
    void Discard();

private:
    FILE* _fp = nullptr;
    std::string _path;
    bool _ok = true;
};

}  // namespace tarnel::detail

#endif
