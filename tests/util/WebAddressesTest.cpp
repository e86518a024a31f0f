/*
 * Checks how many bytes a web or e-mail address takes at a given position, where zero means none
 * starts there. Both kinds of test cut the text by the returned length and compare the piece, so a
 * wrong end shows as text.
 */
#include <gtest/gtest.h>

#include <string>

#include "util/WebAddresses.h"

namespace {

using tarnel::detail::WwwCase;

// A text and what the address at pos in it takes, "" for none: with www.
// in any case and all in one case.
struct UrlCase {
    // A std::string rather than a char pointer, since one case holds a zero byte.
    std::string text;
    size_t pos;
    std::string any;
    std::string uniform;
};

std::string UrlAt(const UrlCase& c, WwwCase wwwCase) {
    // A length of zero gives "", and substr accepts a position equal to the size, as in the case
    // of "x" at 1.
    return c.text.substr(c.pos, tarnel::detail::UrlLength(c.text, c.pos, wwwCase));
}

TEST(WebAddresses, UrlsEndAtTheirLastUrlByte) {
    const UrlCase cases[] = {
        {"see http://a.com/x?q=1&r=%20#top.", 4, "http://a.com/x?q=1&r=%20#top", "http://a.com/x?q=1&r=%20#top"},
        {"https://a.cn:8080/p,;:!?", 0, "https://a.cn:8080/p", "https://a.cn:8080/p"},
        {"www.b.cn/y)", 0, "www.b.cn/y", "www.b.cn/y"},
        {"WWW.B.CN", 0, "WWW.B.CN", "WWW.B.CN"},
        {"Www.b.cn", 0, "Www.b.cn", ""},
        {"ftp://x\xE4\xB8\xAD", 0, "ftp://x", "ftp://x"},
        {std::string("ftp://x\0y", 9), 0, "ftp://x", "ftp://x"},
        {"abcdefghij://x", 0, "abcdefghij://x", "abcdefghij://x"},
        {"abcdefghijk://x", 0, "", ""},
        {"xhttp://a.com", 1, "", ""},
        {"9www.a.com", 1, "", ""},
        {"-www.a.com", 1, "www.a.com", "www.a.com"},
        {"http://", 0, "", ""},
        {"http://.", 0, "", ""},
        {"www.", 0, "", ""},
        {"http:/a.com", 0, "", ""},
        {"x", 1, "", ""},
    };
    for (const UrlCase& c : cases) {
        EXPECT_EQ(UrlAt(c, WwwCase::Any), c.any) << c.text;
        EXPECT_EQ(UrlAt(c, WwwCase::Uniform), c.uniform) << c.text;
    }
}

struct EmailCase {
    std::string text;
    size_t pos;
    std::string email;
};

TEST(WebAddresses, EmailsNeedAHostWithATopLabelOfLetters) {
    const EmailCase cases[] = {
        {"zhang.san@example.com.", 0, "zhang.san@example.com"},
        {"a+b_c%d-e@mail-1.x.org,", 0, "a+b_c%d-e@mail-1.x.org"},
        {"user@host.cn\xE3\x80\x82", 0, "user@host.cn"},
        {"a@b.c", 0, ""},
        {"a@b.c2", 0, ""},
        {"a@b.cn.2", 0, "a@b.cn"},
        {"a@b-.cn", 0, ""},
        {"a@localhost", 0, ""},
        {"a@192.168.1.1", 0, ""},
        {".a@b.cn", 0, ""},
        {"x.a@b.cn", 2, ""},
        {"\xE4\xB8\xAD" "a@b.cn", 3, "a@b.cn"},
    };
    for (const EmailCase& c : cases) {
        EXPECT_EQ(c.text.substr(c.pos, tarnel::detail::EmailLength(c.text, c.pos)), c.email) << c.text;
    }
}

}  // namespace
