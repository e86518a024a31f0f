#ifndef TARNEL_TESTS_DOCS_MARKDOWNPAGE_H
#define TARNEL_TESTS_DOCS_MARKDOWNPAGE_H

#include <set>
#include <string>
#include <vector>

namespace tarnel::detail {

// The anchor GitHub gives a heading: lower case, blanks as '-', ASCII
// punctuation other than '-' and '_' dropped, other characters kept.
std::string HeadingAnchor(const std::string& heading);

// One Markdown file, read for what the documentation tests check: the
// targets of its links, the anchors of its headings and its marked examples.
class MarkdownPage {
public:
    explicit MarkdownPage(const std::string& text);

    // The targets of [text](target) links outside code, in page order.
    std::vector<std::string> LinkTargets() const;
    // Every heading's anchor; a repeated heading gets -1, -2, ... as on GitHub.
    std::set<std::string> Anchors() const;
    // The bodies of the fenced blocks in language whose fence follows the
    // line "<!-- example -->".
    std::vector<std::string> Examples(const std::string& language) const;

private:
    std::vector<std::string> _lines;
};

}  // namespace tarnel::detail

#endif
