#include "ListsCommand.h"

#include <iconv.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "Arguments.h"
#include "CommandTable.h"
#include "CorpusReader.h"
#include "chinese/ChineseText.h"
#include "util/GbkText.h"

namespace tarnel::detail {

namespace {

// ---- Curated contents, in UTF-8 ----

// Full-width punctuation and the bullet marks news text uses; the full-width
// percent sign and decimal point belong to numbers, the circle to numerals.
const char* const kWidePunctuation =
    "，。、；：？！“”‘’（）《》〈〉『』「」【】〔〕〖〗［］｛｝—―─…～·‖〃∶"
    "＂＇｀＠＃＄＆＊＋＝＜＞＿＼｜／－＾￣●◎◇◆□■△▲☆★※→←↑↓";
// ASCII punctuation but the percent sign.
const char* const kAsciiPunctuation = "!\"#$&'()*+,-./:;<=>?@[\\]^_`{|}~";
// Digits and decimal points, so that the lattice keeps "3.5" in one word.
const char* const kArabicNumerals = "0123456789０１２３４５６７８９.．";
// Numerals that stand for digits or powers of ten; the LM sees them as one token.
const char* const kChineseDigits = "〇○零一二三四五六七八九十百千万亿兆两壹贰叁肆伍陆柒捌玖拾佰仟廿卅";
// Words that go with numerals without being digits.
const char* const kNumeralCompanions = "第几多余数半俩仨";
const char* const kLatinLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
    "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ";
const char* const kDateCharacters = "年月日号时点分秒旬周";

// The hundred most common single-character surnames.
const char* const kCommonSurnames =
    "王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘于蒋蔡余杜叶程苏魏吕丁任沈"
    "姚卢姜崔钟谭陆汪范金石廖贾夏韦付方白邹孟熊秦邱江尹薛闫段雷侯龙史陶黎贺顾毛郝龚邵万钱严覃武戴莫孔向汤";
// Rarer single-character surnames.
const char* const kRarerSurnames =
    "常温康施文牛樊葛邢安齐易乔伍庞颜倪庄聂章鲁岳翟殷詹申欧耿关兰焦俞左柳甘祝包宁尚符舒阮柯纪梅童凌毕单季"
    "裴霍涂成苗谷盛曲翁冉骆蓝路游辛靳管柴蒙鲍华喻祁蒲房滕屈饶解牟艾尤阳时穆农司卓古吉缪简车项连芦麦褚娄窦"
    "戚岑景党宫费卜冷晏席卫米柏宗瞿桂全佟应臧闵苟邬边卞姬师和仇栾隋商刁沙荣巫寇桑郎甄丛仲虞敖巩明佘池查麻"
    "苑迟邝官封谈匡鞠惠荆乐冀郁胥南班储原栗燕楚鄢劳谌奚皮粟冼蔺楼盘满闻位厉伊仝区郜海阚花权强帅屠豆朴盖练"
    "廉禹井祖漆巴丰支卿国狄平计索宣晋相初门云容敬来扈晁芮都普阙浦戈伏鹿薄邸雍辜羊乌母裘亓修邰赫杭况那宿鲜"
    "印逯隆茹诸战慕危玉银亢嵇公哈湛宾戎勾茅利於呼居揭干但尉冶斯元束檀衣信展阴昝智幸奉植衡富尧闭由";

// Corpus thresholds for the name lists.
const int kFrequentSurname = 10;
const int kMinSurname = 2;
const int kMinGivenName = 2;
const int kMinForeign = 3;
// A foreign-name character must appear in such names at least this often
// among all its uses, which keeps out common characters.
const double kMinForeignShare = 0.05;

// ---- English tokenizer lists ----

// One-byte separators split text in the tokenizer's character pass; the
// longer entries only keep such tokens whole. Chosen by token F1 on English
// web and multi-genre text: the slash, the at sign, the equals sign and the
// ampersand join URLs, addresses and formulas and stay out.
const char* const kSeparators[] = {
    "(", ")", "[", "]", "{", "}", "\"", ";", ":", "!", "?", "`", "-", "$", "<", ">", "%", "..", "...", "....",
};
// Abbreviations without their final period. Capitalised words keep their
// period inside a line anyway; the lower-case ones matter most.
const char* const kAbbreviations[] = {
    "Mr",   "Mrs",  "Ms",   "Dr",   "Prof", "Sr",   "Jr",   "St",   "Mt",   "Ft",   "Inc",  "Corp", "Ltd",
    "Co",   "Bros", "Jan",  "Feb",  "Mar",  "Apr",  "Jun",  "Jul",  "Aug",  "Sep",  "Sept", "Oct",  "Nov",
    "Dec",  "Mon",  "Tue",  "Tues", "Wed",  "Thu",  "Thur", "Thurs", "Fri", "Sat",  "Sun",  "Gen",  "Gov",
    "Sen",  "Rep",  "Rev",  "Col",  "Capt", "Lt",   "Sgt",  "Ave",  "Blvd", "Rd",   "Dept", "Attn", "No",
    "Ph.D", "M.D",  "P.S",  "U.S",  "U.K",  "U.N",  "D.C",  "L.A",  "P.O",  "T.V",  "vs",   "etc",  "e.g",
    "i.e",  "eg",   "a.m",  "p.m",  "a.k.a", "o.k", "approx", "cf", "al",   "ca",   "viz",  "esp",  "incl",
    "misc", "ext",  "lb",   "lbs",  "oz",   "yrs",
};

// ---- Text helpers ----

// The characters of a UTF-8 string.
std::vector<std::string> SplitUtf8(const std::string& text) {
    std::vector<std::string> characters;
    for (size_t pos = 0; pos < text.size();) {
        const size_t width = CharacterLength(text, pos, true);
        characters.push_back(text.substr(pos, width));
        pos += width;
    }
    return characters;
}

// UTF-8 to GBK through the C library's converter.
class GbkConverter {
public:
    GbkConverter() : _cd(iconv_open("GBK", "UTF-8")) {}
    ~GbkConverter() {
        if (Ready()) {
            iconv_close(_cd);
        }
    }
    GbkConverter(const GbkConverter&) = delete;
    GbkConverter& operator=(const GbkConverter&) = delete;

    bool Ready() const { return _cd != reinterpret_cast<iconv_t>(-1); }

    bool Convert(const std::string& utf8, std::string& gbk) {
        std::string input = utf8;
        char buffer[64];
        char* in = &input[0];
        size_t inLeft = input.size();
        char* out = buffer;
        size_t outLeft = sizeof(buffer);
        iconv(_cd, nullptr, nullptr, nullptr, nullptr);
        if (inLeft >= sizeof(buffer) || iconv(_cd, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1)) {
            return false;
        }
        gbk.assign(buffer, sizeof(buffer) - outLeft);
        return true;
    }

private:
    iconv_t _cd;
};

// The GBK form of every character of a curated UTF-8 set.
bool ToGbkCharacters(GbkConverter& converter, const char* utf8, std::vector<std::string>& characters) {
    for (const std::string& character : SplitUtf8(utf8)) {
        std::string gbk;
        if (!converter.Convert(character, gbk)) {
            std::cerr << "Cannot convert \"" << character << "\" to GBK" << std::endl;
            return false;
        }
        characters.push_back(gbk);
    }
    return true;
}

bool IsOneWideCharacter(const std::string& word) {
    return word.size() == 2 && static_cast<unsigned char>(word[0]) >= 0x80;
}

// ---- Lists ----

// One section of a list file: title, count, entries.
struct Section {
    std::string title;
    std::vector<std::string> entries;
};

// Entries in first-seen order without repeats, also across sections of one file.
class UniqueEntries {
public:
    void Add(const std::vector<std::string>& entries, std::vector<std::string>& into) {
        for (const std::string& entry : entries) {
            if (_seen.insert(entry).second) {
                into.push_back(entry);
            }
        }
    }

private:
    std::unordered_set<std::string> _seen;
};

// Writes one line per entry of lines; on failure reports it and removes the file.
bool WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) {
        out << line << "\n";
    }
    out.close();
    if (!out) {
        std::cerr << "Cannot write " << path << std::endl;
        std::remove(path.c_str());
        return false;
    }
    return true;
}

// A count line and then the entries.
void AppendCounted(const std::vector<std::string>& entries, std::vector<std::string>& lines) {
    lines.push_back(std::to_string(entries.size()));
    lines.insert(lines.end(), entries.begin(), entries.end());
}

bool WriteSections(const std::string& path, const std::vector<Section>& sections) {
    std::vector<std::string> lines;
    for (const Section& section : sections) {
        lines.push_back(section.title);
        AppendCounted(section.entries, lines);
    }
    return WriteLines(path, lines);
}

bool WriteList(const std::string& dir, const std::string& name, const std::vector<std::string>& entries) {
    Section section{name, {}};
    UniqueEntries unique;
    unique.Add(entries, section.entries);
    return WriteSections(dir + name, {section});
}

// Keys of counts at or above minimum, the most frequent first.
std::vector<std::string> ByCount(const std::unordered_map<std::string, int>& counts, int minimum) {
    std::vector<std::pair<int, std::string>> ranked;
    for (const auto& entry : counts) {
        if (entry.second >= minimum) {
            ranked.emplace_back(-entry.second, entry.first);
        }
    }
    std::sort(ranked.begin(), ranked.end());
    std::vector<std::string> keys;
    for (const auto& entry : ranked) {
        keys.push_back(entry.second);
    }
    return keys;
}

// Person-name statistics of a tagged corpus. Chinese names are written as
// surname and given name (two nr words); a long nr word without a surname
// before it is taken as a transliterated foreign name.
class NameCounts {
public:
    explicit NameCounts(const std::unordered_set<std::string>& ignored) : _ignored(ignored) {}

    void AddSentence(const std::vector<std::string>& words, const std::vector<std::string>& tags) {
        for (const std::string& word : words) {
            Count(word, _all);
        }
        for (size_t i = 0; i < words.size(); ++i) {
            if (tags[i] != "nr") {
                continue;
            }
            if (IsOneWideCharacter(words[i]) && i + 1 < words.size() && tags[i + 1] == "nr") {
                ++_surnames[words[i]];
                Count(words[++i], _given);
            } else if (CharacterCount(words[i]) >= 3) {
                Count(words[i], _foreign);
            }
        }
    }

    const std::unordered_map<std::string, int>& Surnames() const { return _surnames; }
    const std::unordered_map<std::string, int>& GivenNames() const { return _given; }

    std::vector<std::string> ForeignNames() const {
        std::unordered_map<std::string, int> kept;
        for (const auto& entry : _foreign) {
            const double share = static_cast<double>(entry.second) / static_cast<double>(_all.at(entry.first));
            if (share >= kMinForeignShare) {
                kept.insert(entry);
            }
        }
        return ByCount(kept, kMinForeign);
    }

private:
    size_t CharacterCount(const std::string& word) {
        SplitCharacters(word, _characters);
        return _characters.size();
    }

    void Count(const std::string& word, std::unordered_map<std::string, int>& counts) {
        SplitCharacters(word, _characters);
        for (const std::string& character : _characters) {
            if (IsOneWideCharacter(character) && _ignored.count(character) == 0) {
                ++counts[character];
            }
        }
    }

    const std::unordered_set<std::string>& _ignored;
    std::unordered_map<std::string, int> _all;
    std::unordered_map<std::string, int> _surnames;
    std::unordered_map<std::string, int> _given;
    std::unordered_map<std::string, int> _foreign;
    std::vector<std::string> _characters;
};

// The curated class lists in GBK.
struct ClassLists {
    std::vector<std::string> punctuation, arabic, chineseDigits, companions, latin, date, commonSurnames, rarerSurnames;
};

bool BuildClassLists(ClassLists& lists) {
    GbkConverter converter;
    if (!converter.Ready()) {
        std::cerr << "No UTF-8 to GBK converter in the C library" << std::endl;
        return false;
    }
    return ToGbkCharacters(converter, kWidePunctuation, lists.punctuation) &&
           ToGbkCharacters(converter, kAsciiPunctuation, lists.punctuation) &&
           ToGbkCharacters(converter, kArabicNumerals, lists.arabic) &&
           ToGbkCharacters(converter, kChineseDigits, lists.chineseDigits) &&
           ToGbkCharacters(converter, kNumeralCompanions, lists.companions) &&
           ToGbkCharacters(converter, kLatinLetters, lists.latin) &&
           ToGbkCharacters(converter, kDateCharacters, lists.date) &&
           ToGbkCharacters(converter, kCommonSurnames, lists.commonSurnames) &&
           ToGbkCharacters(converter, kRarerSurnames, lists.rarerSurnames);
}

// Section A: the common surnames and those frequent in the corpus; section B:
// the rarer ones and those seen a few times.
bool WriteFamilyNames(const std::string& dir, const ClassLists& lists, const NameCounts& names) {
    std::vector<Section> sections = {{"CFamilyName A", {}}, {"CFamilyName B", {}}};
    UniqueEntries unique;
    unique.Add(lists.commonSurnames, sections[0].entries);
    unique.Add(ByCount(names.Surnames(), kFrequentSurname), sections[0].entries);
    unique.Add(lists.rarerSurnames, sections[1].entries);
    unique.Add(ByCount(names.Surnames(), kMinSurname), sections[1].entries);
    return WriteSections(dir + "CFamilyName", sections);
}

bool WriteCharLists(const std::string& dir, const ClassLists& lists, const NameCounts& names) {
    return WriteList(dir, "Punc", lists.punctuation) && WriteList(dir, "ANum", lists.arabic) &&
           WriteList(dir, "CNum1", lists.chineseDigits) && WriteList(dir, "CNum2", lists.companions) &&
           WriteList(dir, "EChar", lists.latin) && WriteList(dir, "Date", lists.date) &&
           WriteFamilyNames(dir, lists, names) &&
           WriteList(dir, "CGivenName", ByCount(names.GivenNames(), kMinGivenName)) &&
           WriteList(dir, "ForeignName", names.ForeignNames());
}

}  // namespace

int RunCharLists(const std::vector<std::string>& words) {
    Arguments args;
    CorpusEncoding encoding = CorpusEncoding::Detect;
    if (!args.Parse(words, {"out", "e"}) || !args.Require("out") || !CorpusReader::EncodingOption(args, encoding)) {
        return kCommandUsage;
    }
    if (!args.RequireCorpus()) return kCommandUsage;
    ClassLists lists;
    if (!BuildClassLists(lists)) {
        return kCommandFailed;
    }
    // Digits and letters say nothing about names.
    std::unordered_set<std::string> ignored(lists.arabic.begin(), lists.arabic.end());
    ignored.insert(lists.latin.begin(), lists.latin.end());
    NameCounts names(ignored);
    const bool read = CorpusReader::ReadAll(
        args.Positional(), {true, true, encoding},
        [&names](const std::vector<std::string>& sentence, const std::vector<std::string>& tags) {
            names.AddSentence(sentence, tags);
        });
    if (!read) {
        return kCommandFailed;
    }
    std::string dir = args.GetString("out", "");
    if (dir.back() != '/') {
        dir += '/';
    }
    return WriteCharLists(dir, lists, names) ? kCommandOk : kCommandFailed;
}

int RunAbbtitle(const std::vector<std::string>& words) {
    Arguments args;
    if (!args.Parse(words, {"out"}) || !args.Require("out") || !args.Positional().empty()) {
        return kCommandUsage;
    }
    std::vector<std::string> lines;
    AppendCounted(std::vector<std::string>(std::begin(kSeparators), std::end(kSeparators)), lines);
    AppendCounted(std::vector<std::string>(std::begin(kAbbreviations), std::end(kAbbreviations)), lines);
    if (!WriteLines(args.GetString("out", ""), lines)) {
        return kCommandFailed;
    }
    return kCommandOk;
}

}  // namespace tarnel::detail
