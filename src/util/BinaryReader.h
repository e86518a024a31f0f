#ifndef TARNEL_UTIL_BINARYREADER_H
#define TARNEL_UTIL_BINARYREADER_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace tarnel::detail {

// Bounds-checked little-endian reader of a whole file. The file is read in
// chunks through one buffer, so a large model costs no file-sized copy;
// every bound is checked against the file's size. A read that fails throws
// a FormatError whose message is one line naming the file and the byte offset.
class BinaryReader {
public:
    // False (no message) when the file cannot be opened.
    bool Open(const std::string& path);

    void Skip(size_t bytes, const char* what);
    void ReadInt32(int32_t& value, const char* what) {
        Need(4, what);
        const unsigned char* p = Current();
        const uint32_t u = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
        std::memcpy(&value, &u, 4);
        Advance(4);
    }
    void ReadDouble(double& value, const char* what);
    void ReadBytes(size_t length, std::string& bytes, const char* what);
    // Points bytes at the next length bytes of the file, valid until the next read.
    void ReadView(size_t length, const char*& bytes, const char* what) {
        Need(length, what);
        bytes = reinterpret_cast<const char*>(Current());
        Advance(length);
    }
    // Into values[0 .. count).
    void ReadDoubles(size_t count, double* values, const char* what);
    // A count that is not negative and that the remaining bytes could hold
    // at bytesPerItem each.
    void ReadCount(int32_t& count, size_t bytesPerItem, const char* what);
    // A length in 0 .. maxLength.
    void ReadLength(int32_t& length, int32_t maxLength, const char* what);

    // Throws the problem at the current offset.
    [[noreturn]] void Fail(const std::string& problem) const;

    size_t Remaining() const { return _size - _pos; }
    bool AtEnd() const { return _pos == _size; }

private:
    // The fields of a model are read by the million: the buffered case is inline.
    void Need(size_t bytes, const char* what) {
        if (bytes > _filled - _next) NeedMore(bytes, what);
    }
    void NeedMore(size_t bytes, const char* what);
    // Makes at least bytes bytes from the current offset available in the buffer.
    bool Fill(size_t bytes);
    const unsigned char* Current() const { return _buffer.data() + _next; }
    void Advance(size_t bytes) {
        _next += bytes;
        _pos += bytes;
    }
    void StepBack(size_t bytes);

    std::string _path;
    std::ifstream _in;
    // _buffer[_next, _filled) holds the file's bytes from offset _pos on.
    std::vector<unsigned char> _buffer;
    size_t _next = 0;
    size_t _filled = 0;
    size_t _pos = 0;
    size_t _size = 0;
};

}  // namespace tarnel::detail

#endif
