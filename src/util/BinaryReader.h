#ifndef TARNEL_UTIL_BINARYREADER_H
#define TARNEL_UTIL_BINARYREADER_H

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace Tarnel {

// Bounds-checked little-endian reader of a whole file. The file is read in
// chunks through one buffer, so a large model costs no file-sized copy;
// every bound is checked against the file's size. Every failure writes one
// line naming the file and the byte offset to standard error; after the
// first failure every further read fails too.
class BinaryReader {
public:
    // False (no message) when the file cannot be opened.
    bool Open(const std::string& path);

    bool Skip(size_t bytes, const char* what);
    bool ReadInt32(int32_t& value, const char* what);
    bool ReadDouble(double& value, const char* what);
    bool ReadBytes(size_t length, std::string& bytes, const char* what);
    // Points bytes at the next length bytes of the file, valid until the next read.
    bool ReadView(size_t length, const char*& bytes, const char* what);
    // Into values[0 .. count).
    bool ReadDoubles(size_t count, double* values, const char* what);
    // A count that is not negative and that the remaining bytes could hold
    // at bytesPerItem each.
    bool ReadCount(int32_t& count, size_t bytesPerItem, const char* what);
    // A length in 0 .. maxLength.
    bool ReadLength(int32_t& length, int32_t maxLength, const char* what);

    // Reports a problem at the current offset and makes the reader fail.
    bool Fail(const std::string& problem);

    size_t Remaining() const { return _size - _pos; }
    bool AtEnd() const { return _pos == _size; }

private:
    bool Need(size_t bytes, const char* what);
    // Makes at least bytes bytes from the current offset available in the buffer.
    bool Fill(size_t bytes);
    const unsigned char* Current() const { return _buffer.data() + _next; }
    void Advance(size_t bytes);
    void StepBack(size_t bytes);

    std::string _path;
    std::ifstream _in;
    // _buffer[_next, _filled) holds the file's bytes from offset _pos on.
    std::vector<unsigned char> _buffer;
    size_t _next = 0;
    size_t _filled = 0;
    size_t _pos = 0;
    size_t _size = 0;
    bool _failed = false;
};

}  // namespace Tarnel

#endif
