/*
 * Maps engine offsets to the caller's with cursors that only move forward and are kept between
 * calls to Find.
 */
#include "util/TextPositions.h"

#include "util/GbkText.h"

namespace tarnel::detail {

TextPositions::TextPositions(const std::string& engine, const std::string& caller, Kind kind)
    : _engine(engine), _caller(caller), _kind(kind) {}

size_t TextPositions::CallerWidth(size_t pos) const { return CharacterLength(_caller, pos, _kind != Kind::Gbk); }

void TextPositions::Find(size_t at, size_t& byte, size_t& character) {
    // In the other two kinds both texts share byte offsets, so only the characters need counting.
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
    // For 中 followed by a, engine offset 2 gives byte 3 and character 1.
    byte = _callerAt;
    character = _characters;
}

}  // namespace tarnel::detail
