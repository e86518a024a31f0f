/*
 * Reads little-endian fields through a buffer that moves along the file. Reads take their bytes
 * from the buffer; when too few are left, Need turns to NeedMore, which checks the request against
 * the file's size and has Fill move the unread bytes to the front and load more. A bad count or
 * length is stepped back over before the error is thrown, so the offset reported is that of the
 * field itself.
 */
#include "util/BinaryReader.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "util/FormatError.h"

namespace tarnel::detail {

namespace {

// Bytes read from the file at a time.
const size_t kChunk = 1 << 20;

}  // namespace

bool BinaryReader::Open(const std::string& path) {
    _path = path;
    _next = 0;
    _filled = 0;
    _pos = 0;
    _size = 0;
    _buffer.clear();
    _in.close();
    // close sets the fail bit when no file was open, as on a first call, so the flags are cleared
    // after it.
    _in.clear();
    _in.open(path.c_str(), std::ios::binary);
    if (!_in) return false;
    _in.seekg(0, std::ios::end);
    const std::streamoff size = _in.tellg();
    _in.seekg(0, std::ios::beg);
    if (size >= 0 && _in) {
        _size = static_cast<size_t>(size);
        return true;
    }
    // A stream without a size (a pipe) is read whole.
    _in.clear();
    _buffer.assign(std::istreambuf_iterator<char>(_in), std::istreambuf_iterator<char>());
    _filled = _buffer.size();
    _size = _filled;
    return !_in.bad();
}

void BinaryReader::Fail(const std::string& problem) const {
    throw FormatError(_path, static_cast<long long>(_pos), 0,
                      _path + ": offset " + std::to_string(_pos) + ": " + problem + "\n");
}

bool BinaryReader::Fill(size_t bytes) {
    std::copy(_buffer.begin() + static_cast<std::ptrdiff_t>(_next), _buffer.begin() + static_cast<std::ptrdiff_t>(_filled),
              _buffer.begin());
    _filled -= _next;
    _next = 0;
    // Loads at least a chunk but not past the end of the file. Remaining counts from _pos and so
    // includes the _filled bytes just moved; only the difference is read below.
    const size_t wanted = std::min(std::max(bytes, kChunk), Remaining());
    if (_buffer.size() < wanted) _buffer.resize(wanted);
    _in.read(reinterpret_cast<char*>(_buffer.data() + _filled), static_cast<std::streamsize>(wanted - _filled));
    _filled += static_cast<size_t>(_in.gcount());
    if (_filled >= bytes) return true;
    // The file is shorter than it was when opened.
    _size = _pos + _filled;
    return false;
}

void BinaryReader::NeedMore(size_t bytes, const char* what) {
    // The size is tested first, so a huge damaged length fails before Fill could enlarge the
    // buffer for it. Input read whole by Open always fails at this test, as nothing is left to
    // load.
    if (bytes > Remaining() || !Fill(bytes)) Fail(std::string("file ends early in ") + what);
}

// Only ever steps back over a field just read, which the buffer still holds.
void BinaryReader::StepBack(size_t bytes) {
    _next -= bytes;
    _pos -= bytes;
}

void BinaryReader::Skip(size_t bytes, const char* what) {
    Need(bytes, what);
    Advance(bytes);
}

void BinaryReader::ReadDouble(double& value, const char* what) {
    Need(8, what);
    const unsigned char* p = Current();
    uint64_t u = 0;
    // Going from the last byte to the first puts p[0] lowest, whatever the byte order of the
    // machine.
    for (int i = 7; i >= 0; --i) u = (u << 8) | p[i];
    std::memcpy(&value, &u, 8);
    Advance(8);
}

void BinaryReader::ReadBytes(size_t length, std::string& bytes, const char* what) {
    const char* view = nullptr;
    ReadView(length, view, what);
    bytes.assign(view, length);
}

// Converts the doubles a buffer load at a time.
void BinaryReader::ReadDoubles(size_t count, double* values, const char* what) {
    // Dividing the remaining bytes, rather than multiplying count by 8, cannot overflow.
    if (count > Remaining() / 8) Fail(std::string("file ends early in ") + what);
    while (count > 0) {
        Need(8, what);
        // Need has made 8 bytes available, so run is at least 1. With 20 bytes buffered it is at
        // most 2, and the 4 bytes left over go to the front at the next Fill.
        const size_t run = std::min(count, (_filled - _next) / 8);
        for (size_t i = 0; i < run; ++i) {
            const unsigned char* p = Current();
            uint64_t u = 0;
            for (int b = 7; b >= 0; --b) u = (u << 8) | p[b];
            double v = 0.0;
            std::memcpy(&v, &u, 8);
            *values++ = v;
            Advance(8);
        }
        count -= run;
    }
}

void BinaryReader::ReadCount(int32_t& count, size_t bytesPerItem, const char* what) {
    ReadInt32(count, what);
    if (count < 0) {
        StepBack(4);
        Fail(std::string("negative count ") + std::to_string(count) + " of " + what);
    }
    // With 100 bytes left and 8 per item, a count of 12 passes and 13 fails. A bytesPerItem of 0
    // turns the test off.
    if (bytesPerItem > 0 && static_cast<size_t>(count) > Remaining() / bytesPerItem) {
        // After this step Remaining includes the count's own 4 bytes again, which the message
        // takes off.
        StepBack(4);
        Fail(std::string("count ") + std::to_string(count) + " of " + what +
                    " exceeds the remaining " + std::to_string(Remaining() - 4) + " bytes");
    }
}

void BinaryReader::ReadLength(int32_t& length, int32_t maxLength, const char* what) {
    ReadInt32(length, what);
    if (length < 0 || length > maxLength) {
        StepBack(4);
        Fail(std::string("length ") + std::to_string(length) + " of " + what +
                    " outside 0 to " + std::to_string(maxLength));
    }
}

}  // namespace tarnel::detail
