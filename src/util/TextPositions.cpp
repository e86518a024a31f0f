#include "util/TextPositions.h"

#include "util/GbkText.h"

namespace tarnel::detail {

TextPositions::TextPositions(const std::string& engine, const std::string& caller, Kind kind)
    : _engine(engine), _caller(caller), _kind(kind) {}

size_t TextPositions::CallerWidth(size_t pos) const {
    if (_kind == Kind::Gbk) {
        const unsigned char lead = static_cast<unsigned char>(_caller[pos]);
        return lead >= 0x81 && lead <= 0xFE && pos + 1 < _caller.size() ? 2 : 1;
    }
    const size_t length = Utf8SequenceLength(_caller, pos);
    return length == 0 ? 1 : length;
}

void TextPositions::Find(size_t at, size_t& byte, size_t& character) {
    if (_kind != Kind::Utf8AsGbk) {
        while (_callerAt < at && _callerAt < _caller.size()) {
            _callerAt += CallerWidth(_callerAt);
            ++_characters;
        }
        byte = at;
        character = _characters;
        return;
    }
    // GbkText gives ASCII as itself and every other character as two bytes.
    while (_engineAt < at && _engineAt < _engine.size() && _callerAt < _caller.size()) {
        _engineAt += static_cast<unsigned char>(_engine[_engineAt]) < 0x80 ? 1 : 2;
        _callerAt += CallerWidth(_callerAt);
        ++_characters;
    }
    byte = _callerAt;
    character = _characters;
}

}  // namespace tarnel::detail
