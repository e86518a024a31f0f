"""The README's Python examples run as written: every pycon block marked
"<!-- example -->" is a doctest of the installed package."""
import doctest
import os

import pytest

from conftest import REPO

MARK = "<!-- example -->"


def marked_blocks(path, language):
    """The bodies of the fenced blocks in language that follow the mark."""
    with open(path, encoding="utf-8") as page:
        lines = page.read().split("\n")
    blocks = []
    for at in range(len(lines) - 1):
        if lines[at] == MARK and lines[at + 1] == "```" + language:
            end = lines.index("```", at + 2)
            blocks.append("\n".join(lines[at + 2:end]) + "\n")
    return blocks


EXAMPLES = marked_blocks(os.path.join(REPO, "README.md"), "pycon")


def test_the_readme_has_python_examples():
    assert EXAMPLES


@pytest.mark.parametrize("block", EXAMPLES, ids=lambda block: block.split("\n")[0])
def test_readme_example_runs_as_written(block):
    test = doctest.DocTestParser().get_doctest(block, {}, "README.md", "README.md", 0)
    runner = doctest.DocTestRunner(optionflags=doctest.REPORT_NDIFF)
    runner.run(test)
    assert runner.summarize(verbose=False).failed == 0
