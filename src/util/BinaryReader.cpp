#include "util/BinaryReader.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <iterator>

#include "util/Diagnostics.h"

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
    _failed = false;
    _buffer.clear();
    _in.close();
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

bool BinaryReader::Fail(const std::string& problem) {
    if (!_failed) {
        NoteFault(_path, static_cast<long long>(_pos), 0);
        Diag() << _path << ": offset " << _pos << ": " << problem << std::endl;
    }
    _failed = true;
    return false;
}

bool BinaryReader::Fill(size_t bytes) {
    std::copy(_buffer.begin() + static_cast<std::ptrdiff_t>(_next), _buffer.begin() + static_cast<std::ptrdiff_t>(_filled),
              _buffer.begin());
    _filled -= _next;
    _next = 0;
    const size_t wanted = std::min(std::max(bytes, kChunk), Remaining());
    if (_buffer.size() < wanted) _buffer.resize(wanted);
    _in.read(reinterpret_cast<char*>(_buffer.data() + _filled), static_cast<std::streamsize>(wanted - _filled));
    _filled += static_cast<size_t>(_in.gcount());
    if (_filled >= bytes) return true;
    // The file is shorter than it was when opened.
    _size = _pos + _filled;
    return false;
}

bool BinaryReader::NeedMore(size_t bytes, const char* what) {
    if (_failed) return false;
    if (bytes > Remaining() || (_filled - _next < bytes && !Fill(bytes))) {
        return Fail(std::string("file ends early in ") + what);
    }
    return true;
}

// Only ever steps back over a field just read, which the buffer still holds.
void BinaryReader::StepBack(size_t bytes) {
    _next -= bytes;
    _pos -= bytes;
}

bool BinaryReader::Skip(size_t bytes, const char* what) {
    if (!Need(bytes, what)) return false;
    Advance(bytes);
    return true;
}

bool BinaryReader::ReadDouble(double& value, const char* what) {
    if (!Need(8, what)) return false;
    const unsigned char* p = Current();
    uint64_t u = 0;
    for (int i = 7; i >= 0; --i) u = (u << 8) | p[i];
    std::memcpy(&value, &u, 8);
    Advance(8);
    return true;
}

bool BinaryReader::ReadBytes(size_t length, std::string& bytes, const char* what) {
    const char* view = nullptr;
    if (!ReadView(length, view, what)) return false;
    bytes.assign(view, length);
    return true;
}

// Converts the doubles a buffer load at a time.
bool BinaryReader::ReadDoubles(size_t count, double* values, const char* what) {
    if (_failed) return false;
    if (count > Remaining() / 8) return Fail(std::string("file ends early in ") + what);
    while (count > 0) {
        if (!Need(8, what)) return false;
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
    return true;
}

bool BinaryReader::ReadCount(int32_t& count, size_t bytesPerItem, const char* what) {
    if (!ReadInt32(count, what)) return false;
    if (count < 0) {
        StepBack(4);
        return Fail(std::string("negative count ") + std::to_string(count) + " of " + what);
    }
    if (bytesPerItem > 0 && static_cast<size_t>(count) > Remaining() / bytesPerItem) {
        StepBack(4);
        return Fail(std::string("count ") + std::to_string(count) + " of " + what +
                    " exceeds the remaining " + std::to_string(Remaining() - 4) + " bytes");
    }
    return true;
}

bool BinaryReader::ReadLength(int32_t& length, int32_t maxLength, const char* what) {
    if (!ReadInt32(length, what)) return false;
    if (length < 0 || length > maxLength) {
        StepBack(4);
        return Fail(std::string("length ") + std::to_string(length) + " of " + what +
                    " outside 0 to " + std::to_string(maxLength));
    }
    return true;
}

}  // namespace tarnel::detail
