#include "MarkdownPage.h"

#include <cctype>
#include <map>
#include <regex>
#include <sstream>

namespace tarnel::detail {

namespace {

const char kExampleMark[] = "<!-- example -->";

bool IsFence(const std::string& line) { return line.rfind("```", 0) == 0; }

// A line of an indented code block; the pages indent list text by two
// blanks, so four mean code.
bool IsIndentedCode(const std::string& line) { return line.rfind("    ", 0) == 0; }

// The line without its `code spans`, so that a link shown as code is no link.
std::string WithoutCodeSpans(const std::string& line) {
    static const std::regex span("`[^`]*`");
    return std::regex_replace(line, span, "");
}

}  // namespace

std::string HeadingAnchor(const std::string& heading) {
    std::string anchor;
    for (const char c : heading) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || std::isalnum(byte) || c == '-' || c == '_')
            anchor += static_cast<char>(std::tolower(byte));
        else if (c == ' ')
            anchor += '-';
    }
    return anchor;
}

MarkdownPage::MarkdownPage(const std::string& text) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) _lines.push_back(line);
}

std::vector<std::string> MarkdownPage::LinkTargets() const {
    // Link text may run over a line break, so the prose is searched as one text.
    std::string prose;
    bool fenced = false;
    for (const std::string& line : _lines) {
        if (IsFence(line)) fenced = !fenced;
        else if (!fenced && !IsIndentedCode(line)) prose += WithoutCodeSpans(line) + '\n';
    }
    static const std::regex link(R"(\[[^\]]*\]\(([^)\s]+)\))");
    std::vector<std::string> targets;
    for (auto it = std::sregex_iterator(prose.begin(), prose.end(), link); it != std::sregex_iterator(); ++it)
        targets.push_back((*it)[1]);
    return targets;
}

std::set<std::string> MarkdownPage::Anchors() const {
    static const std::regex heading("#{1,6} +(.*?) *");
    std::set<std::string> anchors;
    std::map<std::string, int> seen;
    bool fenced = false;
    std::smatch match;
    for (const std::string& line : _lines) {
        if (IsFence(line)) fenced = !fenced;
        if (fenced || !std::regex_match(line, match, heading)) continue;
        const std::string anchor = HeadingAnchor(match[1]);
        const int repeats = seen[anchor]++;
        anchors.insert(repeats == 0 ? anchor : anchor + "-" + std::to_string(repeats));
    }
    return anchors;
}

std::vector<std::string> MarkdownPage::Examples(const std::string& language) const {
    std::vector<std::string> examples;
    for (size_t i = 0; i + 1 < _lines.size(); ++i) {
        if (_lines[i] != kExampleMark || _lines[i + 1] != "```" + language) continue;
        std::string body;
        for (i += 2; i < _lines.size() && !IsFence(_lines[i]); ++i) body += _lines[i] + '\n';
        examples.push_back(body);
    }
    return examples;
}

}  // namespace tarnel::detail
