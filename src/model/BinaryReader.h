#ifndef TARNEL_MODEL_BINARYREADER_H
#define TARNEL_MODEL_BINARYREADER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Tarnel {

// Bounds-checked little-endian reader over a whole file held in memory.
// Every failure writes one line naming the file and the byte offset to
// standard error; after the first failure every further read fails too.
class BinaryReader {
public:
    // Reads the whole file; false (no message) when it cannot be opened.
    bool Open(const std::string& path);

    bool Skip(size_t bytes, const char* what);
    bool ReadInt32(int32_t& value, const char* what);
    bool ReadDouble(double& value, const char* what);
    bool ReadBytes(size_t length, std::string& bytes, const char* what);
    // Points bytes at the next length bytes of the file, valid while this reader lives.
    bool ReadView(size_t length, const char*& bytes, const char* what);
    bool ReadDoubles(size_t count, std::vector<double>& values, const char* what);
    // A count that is not negative and that the remaining bytes could hold
    // at bytesPerItem each.
    bool ReadCount(int32_t& count, size_t bytesPerItem, const char* what);
    // A length in 0 .. maxLength.
    bool ReadLength(int32_t& length, int32_t maxLength, const char* what);

    // Reports a problem at the current offset and makes the reader fail.
    bool Fail(const std::string& problem);

    size_t Remaining() const { return _data.size() - _pos; }
    size_t Offset() const { return _pos; }
    bool AtEnd() const { return _pos == _data.size(); }

private:
    bool Need(size_t bytes, const char* what);

    std::string _path;
    std::vector<unsigned char> _data;
    size_t _pos = 0;
    bool _failed = false;
};

}  // namespace Tarnel

#endif
