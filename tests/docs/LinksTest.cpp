// Every relative link of the README and of the pages under docs/ names a
// file of the tree, and every #anchor it names is a heading of that file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MarkdownPage.h"
#include "support/WholeFile.h"

namespace {

namespace fs = std::filesystem;
using tarnel::detail::HeadingAnchor;
using tarnel::detail::MarkdownPage;
using tarnel::detail::ReadWhole;

const fs::path kRoot = TARNEL_SOURCE_DIR;

// The pages, relative to the source tree: the README, data/README.md and docs/*.md.
std::vector<std::string> Pages() {
    // Throws a filesystem_error when the docs directory can't be opened, so a wrong
    // TARNEL_SOURCE_DIR doesn't pass as a tree without pages.
    std::vector<std::string> pages = {"README.md", "data/README.md"};
    // The walk is one level deep and its order is unspecified; a page in a subdirectory of docs
    // isn't taken.
    for (const fs::directory_entry& entry : fs::directory_iterator(kRoot / "docs"))
        if (entry.path().extension() == ".md") pages.push_back(fs::relative(entry.path(), kRoot).string());
    return pages;
}

bool IsAbsolute(const std::string& target) {
    return target.find("://") != std::string::npos || target.rfind("mailto:", 0) == 0;
}

// What is wrong with target, a link of page; empty when it resolves.
std::string Fault(const fs::path& page, const std::string& target) {
    // For docs/guide.md and ../README.md#title, file is ../README.md, named is README.md under the
    // root and anchor is title. Without a '#', hash is npos and substr takes the whole target.
    const size_t hash = target.find('#');
    const std::string file = target.substr(0, hash);
    // A bare #anchor has an empty file part and means the page itself. lexically_normal folds ".."
    // by text alone, without asking the disk.
    const fs::path named = file.empty() ? page : (page.parent_path() / file).lexically_normal();
    if (!fs::exists(named)) return target + ": no file " + named.string();
    if (hash == std::string::npos) return "";
    const std::string anchor = target.substr(hash + 1);
    if (MarkdownPage(ReadWhole(named)).Anchors().count(anchor) == 0)
        return target + ": no heading #" + anchor + " in " + named.string();
    return "";
}

class LinksTest : public ::testing::TestWithParam<std::string> {};

TEST_P(LinksTest, EveryRelativeLinkResolves) {
    const fs::path page = kRoot / GetParam();
    const std::vector<std::string> targets = MarkdownPage(ReadWhole(page)).LinkTargets();
    for (const std::string& target : targets) {
        if (!IsAbsolute(target)) {
            // EXPECT rather than ASSERT, so one run reports each broken link of the page with its
            // reason.
            EXPECT_EQ(Fault(page, target), "");
        }
    }
}

// gtest takes only letters, digits and '_' in a parameter name and needs the names to be unique.
// data/README.md becomes data_README_md, distinct from README_md; two pages that differ only in
// punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Pages, LinksTest, ::testing::ValuesIn(Pages()), [](const auto& info) {
    std::string name = info.param;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
});

TEST(HeadingAnchorTest, FollowsGitHub) {
    // Dropped punctuation leaves its neighbours in place: in "All cores: `-j N`" the colon and
    // backticks go, the blank becomes '-' and the hyphen stays, hence the double '-'.
    const std::pair<const char*, const char*> cases[] = {
        {"Getting started", "getting-started"},
        {"The C++ library", "the-c-library"},
        {"All cores: `-j N`", "all-cores--j-n"},
        {"Many machines: GNU parallel, Dask, Hadoop, Spark", "many-machines-gnu-parallel-dask-hadoop-spark"},
        {"Threads (-j N)", "threads--j-n"},
        {"Search (SQLite FTS5)", "search-sqlite-fts5"},
        {"snake_case", "snake_case"},
        {"中文 标题", "中文-标题"},
    };
    for (const auto& [heading, anchor] : cases) EXPECT_EQ(HeadingAnchor(heading), anchor) << heading;
}

TEST(MarkdownPageTest, LinksOutsideCodeAnchorsWithRepeats) {
    // The image counts as a link because the pattern ignores the '!' before the bracket.
    const MarkdownPage page(
        "# Title\n\nSee [one](a.md#x) and [two\nlines](b.md).\n`[code](no.md)`\n\n    [indented](no.md)\n"
        "```\n[fenced](no.md)\n# not a heading\n```\n## Title\n![plot](p.png)\n");
    EXPECT_EQ(page.LinkTargets(), (std::vector<std::string>{"a.md#x", "b.md", "p.png"}));
    EXPECT_EQ(page.Anchors(), (std::set<std::string>{"title", "title-1"}));
}

TEST(MarkdownPageTest, ExamplesAreTheMarkedBlocksOfTheirLanguage) {
    const MarkdownPage page(
        "<!-- example -->\n```console\n$ echo a\na\n```\n```console\n$ unmarked\n```\n"
        "<!-- example -->\n```pycon\n>>> 1\n1\n```\n");
    EXPECT_EQ(page.Examples("console"), (std::vector<std::string>{"$ echo a\na\n"}));
    EXPECT_EQ(page.Examples("pycon"), (std::vector<std::string>{">>> 1\n1\n"}));
}

}  // namespace
