#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <string>

#include "util/GbkText.h"

namespace {

TEST(GbkText, ConvertsBothWaysAndKeepsWhatGbkLacks) {
    tarnel::detail::GbkText text;
    const struct {
        std::string utf8;
        std::string gbk;
        bool valid;
    } cases[] = {
        {"", "", true},
        {"abc 1", "abc 1", true},
        {"中国", "\xD6\xD0\xB9\xFA", true},
        {"　", "\xA1\xA1", true},
        {"中😀国", "\xD6\xD0\xFF\xFF\xB9\xFA", true},
        {"𠀀", "\xFF\xFF", true},
        {"€x", "\xFF\xFFx", true},
        {"a\xFF" "b", "a\xFF\xFF" "b", false},
        {"\xE4\xB8", "\xFF\xFF\xFF\xFF", false},
        {"\xC0\xAF", "\xFF\xFF\xFF\xFF", false},
        {"\xED\xA0\x80", "\xFF\xFF\xFF\xFF\xFF\xFF", false},
    };
    for (const auto& c : cases) {
        std::string gbk = "stale";
        EXPECT_EQ(text.ToGbk(c.utf8, gbk), c.valid) << c.utf8;
        EXPECT_EQ(gbk, c.gbk) << c.utf8;
        std::string back = "stale";
        text.FromGbk(gbk, back);
        EXPECT_EQ(back, c.utf8);
    }
}

// The engine's output holds the line's characters in order with spaces and tags between.
TEST(GbkText, PutsTheKeptCharactersBackIntoAResult) {
    tarnel::detail::GbkText text;
    std::string gbk;
    text.ToGbk("中😀国\xFF€", gbk);
    std::string back;
    text.FromGbk("\xD6\xD0/n \xFF\xFF/w \xB9\xFA\xFF\xFF\xFF\xFF/n ", back);
    EXPECT_EQ(back, "中/n 😀/w 国\xFF€/n ");
}

std::string Utf8Of(unsigned codePoint) {
    std::string text;
    auto put = [&](unsigned bits) { text += static_cast<char>(bits); };
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        put(0xC0 | codePoint >> 6);
        put(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        put(0xE0 | codePoint >> 12);
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    } else {
        put(0xF0 | codePoint >> 18);
        put(0x80 | ((codePoint >> 12) & 0x3F));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    }
    return text;
}

// The offsets of a UTF-8 line follow from its GBK form only while every
// code point becomes one GBK character: ASCII as itself, anything else as
// two bytes, the tag characters that iconv alone would drop included.
TEST(GbkText, GivesOneCharacterPerCodePoint) {
    tarnel::detail::GbkText text;
    std::string gbk;
    std::string back;
    size_t wrong = 0;
    for (unsigned codePoint = 1; codePoint < 0x110000; ++codePoint) {
        if (codePoint >= 0xD800 && codePoint < 0xE000) continue;
        const std::string utf8 = Utf8Of(codePoint) + "a";
        text.ToGbk(utf8, gbk);
        text.FromGbk(gbk, back);
        const size_t expected = codePoint < 0x80 ? 2 : 3;
        if (gbk.size() != expected || gbk.back() != 'a' || back != utf8) {
            ADD_FAILURE() << std::hex << "U+" << codePoint << " gives " << gbk.size() - 1 << " bytes";
            if (++wrong == 5) break;
        }
    }
}

// iconv alone, as a run of text: what it converts, and where it stops (the
// bytes it cannot take are copied one at a time, as GbkText puts back).
std::string IconvRun(const char* to, const char* from, const std::string& text, bool& stopped) {
    iconv_t converter = iconv_open(to, from);
    std::string result;
    char buffer[64];
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    stopped = false;
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t done = iconv(converter, &in, &inLeft, &out, &outLeft);
        result.append(buffer, static_cast<size_t>(out - buffer));
        if (done != static_cast<size_t>(-1) || inLeft == 0) break;
        if (errno == E2BIG) continue;
        stopped = true;
        result += *in;
        ++in;
        --inLeft;
    }
    iconv_close(converter);
    return result;
}

// The GBK form iconv gives a character, or the stand-in where it has none
// (or only the one-byte euro sign).
std::string GbkByIconv(unsigned codePoint) {
    bool stopped = false;
    const std::string gbk = IconvRun("GBK", "UTF-8", Utf8Of(codePoint), stopped);
    return stopped || gbk == "\x80" ? "\xFF\xFF" : gbk;
}

// GbkText asks iconv once per character and then keeps the answer: both
// ways, every character of the Basic Multilingual Plane and every two-byte
// GBK code converts as iconv converts it, the first time and again, alone
// and within one long line.
TEST(GbkText, GivesWhatIconvGivesEveryCharacter) {
    tarnel::detail::GbkText text;
    std::string line;
    std::string expected;
    std::string gbk;
    std::string back;
    size_t wrong = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (unsigned codePoint = 1; codePoint < 0x10000 && wrong < 5; ++codePoint) {
            if (codePoint >= 0xD800 && codePoint < 0xE000) continue;
            text.ToGbk(Utf8Of(codePoint) + "a", gbk);
            if (gbk != GbkByIconv(codePoint) + "a") {
                ADD_FAILURE() << std::hex << "U+" << codePoint << " pass " << pass;
                ++wrong;
            }
            if (pass == 0) {
                line += Utf8Of(codePoint);
                expected += GbkByIconv(codePoint);
            }
        }
    }
    EXPECT_TRUE(text.ToGbk(line, gbk));
    EXPECT_TRUE(gbk == expected);
    text.FromGbk(gbk, back);
    EXPECT_TRUE(back == line);

    text.ToGbk("", gbk);
    std::string pairs;
    for (int pass = 0; pass < 2; ++pass) {
        for (unsigned lead = 0x81; lead <= 0xFE && wrong < 10; ++lead) {
            for (unsigned trail = 0; trail <= 0xFF; ++trail) {
                const std::string pair = {static_cast<char>(lead), static_cast<char>(trail)};
                // Text around it: a stopped pair goes on from its trail byte.
                const std::string run = "x" + pair + "\xD6\xD0y";
                bool stopped = false;
                text.FromGbk(run, back);
                if (back != IconvRun("UTF-8", "GBK", run, stopped)) {
                    ADD_FAILURE() << std::hex << lead << " " << trail << " pass " << pass;
                    ++wrong;
                }
                if (pass == 0) pairs += pair;
            }
        }
    }
    bool stopped = false;
    text.FromGbk(pairs, back);
    EXPECT_TRUE(back == IconvRun("UTF-8", "GBK", pairs, stopped));
}

TEST(GbkText, Utf8Checks) {
    EXPECT_TRUE(tarnel::detail::IsUtf8(""));
    EXPECT_TRUE(tarnel::detail::IsUtf8("plain"));
    EXPECT_TRUE(tarnel::detail::IsUtf8("中国😀\xF4\x8F\xBF\xBF"));
    for (const std::string bad : {"\x80", "\xC2", "\xE0\x80\x80", "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80"}) {
        EXPECT_FALSE(tarnel::detail::IsUtf8(bad));
    }
    EXPECT_FALSE(tarnel::detail::HasHighByte("plain ascii\t"));
    EXPECT_TRUE(tarnel::detail::HasHighByte("\xD6\xD0"));
}

// Every code point written as UTF-8 reads back, at an offset within text.
TEST(GbkText, Utf8CodePointReadsEveryEncodedCodePoint) {
    size_t wrong = 0;
    for (unsigned codePoint = 0; codePoint < 0x110000 && wrong < 5; ++codePoint) {
        if (codePoint >= 0xD800 && codePoint < 0xE000) continue;
        const std::string text = "x" + Utf8Of(codePoint) + "\x80";
        const size_t length = tarnel::detail::Utf8SequenceLength(text, 1);
        if (length + 2 != text.size() || tarnel::detail::Utf8CodePoint(text, 1, length) != codePoint) {
            ADD_FAILURE() << std::hex << "U+" << codePoint;
            ++wrong;
        }
    }
}

TEST(GbkText, GbkChecks) {
    for (const std::string good : {"", "plain", "\xD6\xD0\xB9\xFA", "a\x81\x40z", "\xFE\xFE"}) {
        EXPECT_TRUE(tarnel::detail::IsGbk(good)) << good;
    }
    for (const std::string bad : {"\x80\x41", "\xFF\xFF", "\xD6", "\xD6\x7F", "\xD6\x20", "\xD6\xFF"}) {
        EXPECT_FALSE(tarnel::detail::IsGbk(bad)) << bad;
    }
}

}  // namespace
