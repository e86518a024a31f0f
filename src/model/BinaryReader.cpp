/*
 * Loads a whole file into memory and decodes it front to back through a cursor, _pos. Each read
 * checks the bytes left before touching the data and advances only past what it consumed. The
 * first failure is printed with its offset and sets _failed, after which the reads return false
 * until Open resets the state.
 */
#include "model/BinaryReader.h"

#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>

namespace Tarnel {

bool BinaryReader::Open(const std::string& path) {
    _path = path;
    _pos = 0;
    _failed = false;
    _data.clear();
    std::ifstream in(path.c_str(), std::ios::binary);
    if (!in) return false;
    // One read of the whole file when its size is known; byte by byte otherwise (a pipe).
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // A failed seek leaves the stream in an error state, which must be cleared before the
    // iterators can read.
    if (size < 0 || !in) {
        in.clear();
        in.seekg(0, std::ios::beg);
        _data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return !in.bad();
    }
    _data.resize(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(_data.data()), size);
    // A short read keeps just the bytes that arrived, so later bounds checks see the real size.
    _data.resize(static_cast<size_t>(in.gcount()));
    return !in.bad();
}

bool BinaryReader::Fail(const std::string& problem) {
    if (!_failed) {
        std::cerr << _path << ": offset " << _pos << ": " << problem << std::endl;
    }
    _failed = true;
    return false;
}

bool BinaryReader::Need(size_t bytes, const char* what) {
    if (_failed) return false;
    if (bytes > Remaining()) {
        return Fail(std::string("file ends early in ") + what);
    }
    return true;
}

bool BinaryReader::Skip(size_t bytes, const char* what) {
    if (!Need(bytes, what)) return false;
    _pos += bytes;
    return true;
}

bool BinaryReader::ReadInt32(int32_t& value, const char* what) {
    if (!Need(4, what)) return false;
    // Assembled low byte first whatever the host's byte order: 2C 01 00 00 gives 300. The copy
    // then keeps the bit pattern, so negative values survive.
    uint32_t u = static_cast<uint32_t>(_data[_pos]) | (static_cast<uint32_t>(_data[_pos + 1]) << 8) |
                 (static_cast<uint32_t>(_data[_pos + 2]) << 16) |
                 (static_cast<uint32_t>(_data[_pos + 3]) << 24);
    std::memcpy(&value, &u, 4);
    _pos += 4;
    return true;
}

bool BinaryReader::ReadDouble(double& value, const char* what) {
    if (!Need(8, what)) return false;
    uint64_t u = 0;
    for (int i = 7; i >= 0; --i) u = (u << 8) | _data[_pos + i];
    std::memcpy(&value, &u, 8);
    _pos += 8;
    return true;
}

bool BinaryReader::ReadBytes(size_t length, std::string& bytes, const char* what) {
    if (!Need(length, what)) return false;
    bytes.assign(reinterpret_cast<const char*>(&_data[0]) + _pos, length);
    _pos += length;
    return true;
}

bool BinaryReader::ReadView(size_t length, const char*& bytes, const char* what) {
    if (!Need(length, what)) return false;
    // Points into _data without copying, so the view is good only until the next Open.
    bytes = reinterpret_cast<const char*>(_data.data()) + _pos;
    _pos += length;
    return true;
}

bool BinaryReader::ReadDoubles(size_t count, std::vector<double>& values, const char* what) {
    if (_failed) return false;
    // Dividing the remainder avoids the overflow that count * 8 could have. It also covers the
    // whole run, so the reads below need no check. Values are appended to what the vector already
    // holds.
    if (count > Remaining() / 8) return Fail(std::string("file ends early in ") + what);
    values.reserve(values.size() + count);
    double v = 0.0;
    for (size_t i = 0; i < count; ++i) {
        ReadDouble(v, what);
        values.push_back(v);
    }
    return true;
}

bool BinaryReader::ReadCount(int32_t& count, size_t bytesPerItem, const char* what) {
    if (!ReadInt32(count, what)) return false;
    if (count < 0) {
        // Steps back so that the reported offset is that of the count itself.
        _pos -= 4;
        return Fail(std::string("negative count ") + std::to_string(count) + " of " + what);
    }
    // Rejects a corrupt count before a caller allocates for it: 1000 items of 8 bytes with 4000
    // bytes left fails, as 4000 / 8 is 500. A bytesPerItem of zero turns the check off.
    if (bytesPerItem > 0 && static_cast<size_t>(count) > Remaining() / bytesPerItem) {
        _pos -= 4;
        // The cursor is back before the count, so its own 4 bytes are taken off the remainder.
        return Fail(std::string("count ") + std::to_string(count) + " of " + what +
                    " exceeds the remaining " + std::to_string(Remaining() - 4) + " bytes");
    }
    return true;
}

bool BinaryReader::ReadLength(int32_t& length, int32_t maxLength, const char* what) {
    if (!ReadInt32(length, what)) return false;
    if (length < 0 || length > maxLength) {
        _pos -= 4;
        return Fail(std::string("length ") + std::to_string(length) + " of " + what +
                    " outside 0 to " + std::to_string(maxLength));
    }
    return true;
}

}  // namespace Tarnel
