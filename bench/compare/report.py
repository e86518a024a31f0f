"""Writes docs/BENCHMARKS.md and its plots from bench/compare/results/latest.json.

usage: report.py RESULTS.json DOCS_DIR
"""
import json
import os
import sys

SPEED_PLOT = "bench_speed.png"
ACCURACY_PLOT = "bench_accuracy.png"
ORDER = ["tarnel", "tarnel-fast", "tarnel-utf8", "tarnel-py", "tarnel-py-pipe4", "jieba", "jieba-rs", "nltk", "lingua"]
COLORS = {system: "C%d" % index for index, system in enumerate(ORDER)}
DATASET_NAMES = {"pd": "People's Daily dev", "gsd": "GSDSimp dev", "ewt": "EWT dev"}


def fmt(value, digits=2):
    if value is None:
        return "–"
    return "%.*f" % (digits, value)


def pct(value):
    return "–" if value is None else "%.2f" % (100.0 * value)


def rate(value):
    if value is None:
        return "–"
    if value >= 1e6:
        return "%.2f M" % (value / 1e6)
    if value >= 1e3:
        return "%.1f k" % (value / 1e3)
    return "%.0f" % value


def by_order(rows):
    return sorted(rows, key=lambda r: (ORDER.index(r["system"]) if r["system"] in ORDER else len(ORDER)))


def label(results, system):
    return results["systems"].get(system, {}).get("label", system)


# ---------------------------------------------------------------- tables

def machine_section(results):
    m = results["machine"]
    v = results["versions"]
    lines = [
        "## Machine",
        "",
        "| | |",
        "|---|---|",
        "| CPU | %s |" % (m.get("cpu") or "unknown"),
        "| cores (nproc) | %s |" % m.get("nproc"),
        "| memory | %s GiB |" % m.get("memory_gb"),
        "| OS | %s, kernel %s |" % (m.get("os"), m.get("kernel")),
        "| date | %s |" % results["date"],
        "| load average (1 min) | %s at the start, %s at the end (other work on the machine shows here) |" % tuple(
            m.get("load_average") or ("?", "?")),
        "| tarnel commit | %s |" % (results["tarnel"].get("commit") or "unknown"),
        "| compiler | %s |" % (v.get("g++") or "unknown"),
        "| peers | jieba %s, @node-rs/jieba %s (node %s), NLTK %s, Lingua::EN::Tagger %s |" % (
            v.get("jieba"), v.get("@node-rs/jieba"), v.get("node"), v.get("nltk"), v.get("Lingua::EN::Tagger")),
        "| interpreters | %s, perl %s |" % (v.get("python"), v.get("perl")),
        "",
    ]
    return lines


def inputs_section(results):
    i = results["inputs"]
    zh, en = i["zh_big"], i["en_big"]
    return [
        "## Inputs",
        "",
        "Generated into a work folder at run time from the corpora; no corpus text is kept in the repository.",
        "",
        "| input | made from | lines | size | counted as |",
        "|---|---|---|---|---|",
        "| Chinese speed text | People's Daily dev, spaces removed, repeated %d times | %d | %.1f MB UTF-8 (%.1f MB GBK for tarnel) | %d characters |" % (
            zh["repeats"], zh["lines"], zh["bytes_utf8"] / 1e6, zh["bytes_gbk"] / 1e6, zh["chars"]),
        "| English speed text | EWT dev `# text = ` lines, repeated %d times | %d | %.1f MB | %d gold tokens |" % (
            en["repeats"], en["lines"], en["bytes_utf8"] / 1e6, en["tokens"]),
        "| People's Daily dev | `zh/pd1998/dev.seg.utf8`, spaces removed | %d | | %d characters |" % (i["pd"]["lines"], i["pd"]["chars"]),
        "| GSDSimp dev | `zh/gsdsimp/dev.seg.utf8`, spaces removed | %d | | %d characters |" % (i["gsd"]["lines"], i["gsd"]["chars"]),
        "| EWT dev | `en/ewt/dev.conllu` `# text = ` lines; gold `dev.pos.txt` | %d | | %d gold tokens |" % (
            i["ewt"]["lines"], i["ewt"]["tokens"]),
        "",
    ]


def speed_section(results):
    lines = [
        "## Speed",
        "",
        "Median of %d run(s) on the speed texts. *Processing* leaves out start-up and model loading: for the peers it is "
        "the harness's own monotonic timing of its processing loop; for tarnel it is the whole `tarnel -i IN -o OUT -t TASK` "
        "process minus the same process on a one-line input (the *load* column), run with the models in %s. *Whole process* is the wall time of "
        "the complete command, start-up, loading and output included. Throughput counts the same units for every tool: "
        "characters of the input for Chinese, gold tokens of the input for English. Peak memory is "
        "`/usr/bin/time -v` \"Maximum resident set size\" (largest of the runs); *CPU s* is the whole process's user + "
        "system time from the same tool, which a busy machine inflates less than the wall time." % (
            results["runs"], results["tarnel"].get("speed_models", "data/")),
        "",
        "| system | task | what runs | processing | whole process | processing s | load s | wall s | CPU s | peak RSS MB |",
        "|---|---|---|---|---|---|---|---|---|---|",
    ]
    for unit, title in (("chars", "chars/s"), ("tokens", "tokens/s")):
        for row in by_order([r for r in results["speed"] if r.get("unit") == unit]):
            what = results["systems"].get(row["system"], {}).get("tasks", {}).get(row["task"], "")
            if "error" in row:
                lines.append("| %s | %s | %s | failed: %s | | | | | | |" % (
                    label(results, row["system"]), row["task"], what, row["error"]))
                continue
            lines.append("| %s | %s | %s | %s %s | %s %s | %s | %s | %s | %s | %s |" % (
                label(results, row["system"]), row["task"], what, rate(row.get("throughput")), title,
                rate(row.get("throughput_wall")), title, fmt(row.get("seconds")), fmt(row.get("load_seconds")),
                fmt(row.get("wall_seconds")), fmt(row.get("cpu_seconds")), fmt(row.get("peak_rss_mb"), 0)))
    lines += ["", "![throughput](%s)" % SPEED_PLOT, ""]
    return lines


def throughput_of(results, system, task):
    for row in results["speed"]:
        if row["system"] == system and row["task"] == task and "error" not in row:
            return row.get("throughput")
    return None


# (what is compared, system and task, against system and task, goal)
PYTHON_RATIOS = [
    ("`cut` vs `jieba.cut`", "tarnel-py", "seg", "jieba", "seg", "≥ 4"),
    ("`tag` vs `jieba.posseg.cut`", "tarnel-py", "segpos", "jieba", "segpos", ""),
    ("`cut` vs the command line on GBK (`-t seg`)", "tarnel-py", "seg", "tarnel", "seg", "≥ 0.9"),
    ("`cut` vs the command line on UTF-8 (`-e utf8 -t seg`)", "tarnel-py", "seg", "tarnel-utf8", "seg", "≥ 0.9"),
    ("`tag` vs the command line on GBK (`-t segpos`)", "tarnel-py", "segpos", "tarnel", "segpos", ""),
    ("`tag` vs the command line on UTF-8 (`-e utf8 -t segpos`)", "tarnel-py", "segpos", "tarnel-utf8", "segpos", ""),
    ("`pipe(threads=4)` vs `cut`", "tarnel-py-pipe4", "seg", "tarnel-py", "seg", "≥ 3"),
    ("`pipe(threads=4, task='tag')` vs `tag`", "tarnel-py-pipe4", "segpos", "tarnel-py", "segpos", ""),
    ("English `tag` vs the command line (`-t tokpos`)", "tarnel-py", "tokpos", "tarnel", "tokpos", ""),
]


# (what is compared, system and task, against system and task, goal)
ENGINE_RATIOS = [
    ("`-t seg` vs jieba-rs `cut`", "tarnel", "seg", "jieba-rs", "seg", "≥ 1.0"),
    ("`-t segpos` vs jieba-rs `tag`", "tarnel", "segpos", "jieba-rs", "segpos", "≥ 0.5"),
    ("`-d models/fast -t seg` vs jieba-rs `cut`", "tarnel-fast", "seg", "jieba-rs", "seg", "≥ 1.0"),
    ("`-d models/fast -t segpos` vs jieba-rs `tag`", "tarnel-fast", "segpos", "jieba-rs", "segpos", ""),
    ("`-d models/fast -t seg` vs `-t seg`", "tarnel-fast", "seg", "tarnel", "seg", ""),
    ("`-t tokpos` vs NLTK", "tarnel", "tokpos", "nltk", "tokpos", "≥ 8"),
]
# (task, goal of the load time, peak memory before the compact models)
ENGINE_BOUNDS = [("seg", "", 136), ("segpos", "≤ 0.3 s", 178), ("tokpos", "", 38)]


def ratio_rows(results, ratios):
    rows = []
    for what, system, task, other, other_task, goal in ratios:
        mine, theirs = throughput_of(results, system, task), throughput_of(results, other, other_task)
        value = "%.2fx" % (mine / theirs) if mine and theirs else "–"
        rows.append("| %s | %s | %s |" % (what, value, goal))
    return rows


def speed_row(results, system, task):
    for row in results["speed"]:
        if row["system"] == system and row["task"] == task and "error" not in row:
            return row
    return {}


def engine_section(results):
    lines = [
        "## tarnel against the fastest peers",
        "",
        "Single thread, the *processing* throughputs above, and tarnel's load time and peak memory with the "
        "shipped models (peak before the compact models: the previous run of this benchmark).",
        "",
        "| comparison | ratio | goal |",
        "|---|---|---|",
    ]
    lines += ratio_rows(results, ENGINE_RATIOS)
    lines += ["", "| task | load s | goal | peak RSS MB | before |", "|---|---|---|---|---|"]
    for task, goal, before in ENGINE_BOUNDS:
        row = speed_row(results, "tarnel", task)
        lines.append("| %s | %s | %s | %s | %d |" % (
            task, fmt(row.get("load_seconds")), goal, fmt(row.get("peak_rss_mb"), 0), before))
    return lines + [""]


def python_section(results):
    if "tarnel-py" not in results["systems"]:
        return []
    lines = [
        "## Python package",
        "",
        "`import tarnel` in process (`bench/compare/tarnel_python.py`, timed like the peers' harnesses: one call "
        "per line, or the lines through `pipe()`, with the output formatted in the loop). Ratios of the "
        "*processing* throughputs above. The package's text is UTF-8, which the library converts to the engine's GBK "
        "and back, as the command line does with `-e utf8`. The pipe figures depend on the free cores "
        "(nproc %s)." % (
            results["machine"].get("nproc")),
        "",
        "| comparison | ratio | goal |",
        "|---|---|---|",
    ]
    return lines + ratio_rows(results, PYTHON_RATIOS) + [""]


def accuracy_of(results, system, task, dataset):
    for row in results["accuracy"]:
        if row["system"] == system and row["task"] == task and row["dataset"] == dataset:
            return row
    return None


def score(results, system, task, dataset, name):
    row = accuracy_of(results, system, task, dataset)
    return None if row is None else row["scores"].get(name)


def systems_with(results, tasks):
    present = {r["system"] for r in results["accuracy"] if r["task"] in tasks and r["scores"]}
    return [s for s in ORDER if s in present]


def chinese_section(results):
    lines = [
        "### Chinese segmentation and tagging",
        "",
        "Word precision, recall and F1 (%), and recall of words unseen in the corpus's training split (OOV). "
        "*seg+POS F1*: a word counts when both its span and its tag match.",
        "",
        "| system | PD P | PD R | PD F1 | PD OOV R | PD seg+POS F1 | GSD P | GSD R | GSD F1 | GSD OOV R | GSD seg+POS F1 |",
        "|---|---|---|---|---|---|---|---|---|---|---|",
    ]
    for system in systems_with(results, ("seg", "segpos")):
        cells = []
        for dataset in ("pd", "gsd"):
            cells += [pct(score(results, system, "seg", dataset, k))
                      for k in ("seg_precision", "seg_recall", "seg_f1", "oov_recall")]
            cells.append(pct(score(results, system, "segpos", dataset, "segpos_f1")))
        lines.append("| %s | %s |" % (label(results, system), " | ".join(cells)))
    pd_pos = score(results, "tarnel", "pos", "pd", "pos_accuracy")
    if pd_pos is not None:
        lines += ["", "tarnel tagging the gold words of PD dev (`-t pos`): tag accuracy %s%% (the peers offer no "
                  "tagging of given words)." % pct(pd_pos)]
    lines.append("")
    return lines


def english_section(results):
    lines = [
        "### English tokenization and tagging",
        "",
        "*tok F1*: token spans against the gold tokens (UD syntactic words). *tok+POS F1*: a token counts when span "
        "and tag match. *gold tokens*: the tagger given the gold tokens, scored by tag accuracy; a value marked * is "
        "a tok+POS F1 instead, because the tool re-tokenized the gold tokens.",
        "",
        "| system | tok P | tok R | tok F1 | tok+POS F1 | tag accuracy on gold tokens |",
        "|---|---|---|---|---|---|",
    ]
    for system in systems_with(results, ("tok", "tokpos", "tag")):
        task = "tok" if accuracy_of(results, system, "tok", "ewt") else "tokpos"
        cells = [pct(score(results, system, task, "ewt", k)) for k in ("tok_precision", "tok_recall", "tok_f1")]
        cells.append(pct(score(results, system, "tokpos", "ewt", "segpos_f1")))
        tagged = accuracy_of(results, system, "tag", "ewt")
        if tagged and tagged.get("retokenized"):
            cells.append(pct(tagged["scores"].get("segpos_f1")) + " *")
        else:
            cells.append(pct(score(results, system, "tag", "ewt", "pos_accuracy")))
        lines.append("| %s | %s |" % (label(results, system), " | ".join(cells)))
    lines.append("")
    return lines


def accuracy_section(results):
    lines = [
        "## Accuracy",
        "",
        "Scored with `tarnel-eval` against the dev sets. **The peers follow their own segmentation standards and "
        "tagsets, with the models and dictionaries they ship; their figures are reported as they are, with no mapping.** "
        "jieba and jieba-rs use jieba's dictionary standard and its ICTCLAS-style tagset (close to, but not the same "
        "as, the PKU tags of People's Daily). tarnel's Chinese models here are trained on People's Daily (PKU "
        "standard and tags), so for every system GSDSimp is a text of another standard, and GSD seg+POS is near "
        "zero by construction (GSD XPOS tags). NLTK's tagger gives Penn Treebank tags, as EWT's XPOS does; Lingua::EN::Tagger "
        "gives its own Penn-derived tags (upper-cased here: PP, PPC, PPL, PPR, PPS, DET, LRB, ... differ from PTB). "
        "Before scoring, each output is aligned back onto the exact input characters (tools rewrite quotes as `` and '', "
        "drop markup, or cannot encode a character), so that every system is scored on the same text.",
        "",
    ]
    note = results["tarnel"].get("accuracy_models_note")
    if note and any(row["system"] == "tarnel" and row["scores"] for row in results["accuracy"]):
        lines += ["**tarnel's accuracy rows use " + note + ".**", ""]
    if not any(row["scores"] for row in results["accuracy"]):
        return lines + ["No accuracy figures in this run (see the notes).", ""]
    lines += chinese_section(results) + english_section(results)
    lines += ["![accuracy](%s)" % ACCURACY_PLOT, ""]
    return lines


def method_section(results):
    return [
        "## Method",
        "",
        "- Every tool runs single-threaded (but the Python package's pipe rows, on 4 threads), one process per run, one sentence per line, on the same text: UTF-8 for "
        "the peers, the same text converted once to GBK for tarnel's Chinese tasks (English is the same bytes for all).",
        "- Peer harnesses (`bench/compare/peer_jieba.py`, `peer_nltk.py`, `peer_lingua.pl`, `node/peer_jiebars.js`) "
        "load their model, read the whole file, then time only the loop that processes the lines and formats the "
        "output in the common form (space-separated words; word/TAG); the file is written after the timed loop. "
        "Their *load* time is measured in-process from before the import of the tool to the end of a warm-up call "
        "(`import nltk` alone takes about half a second; jieba reads its prefix dictionary from its cache file).",
        "- tarnel's Python package runs in process through the same kind of harness (`bench/compare/tarnel_python.py`) "
        "on the same UTF-8 text, with the models in data/; `run.sh` installs it into a venv in the build folder.",
        "- tarnel is timed as the whole command, which loads its models, then reads, processes and writes (flushing "
        "each line); its load time is the same command on a one-line input, and the processing time is the difference.",
        "- Inputs are generated once per run in a work folder; conversion happens before any timing.",
        "- Accuracy runs are separate, untimed runs on the dev sets, done before the timed runs (they also warm "
        "the file cache and the tools' own caches).",
        "",
        "Reproduce:",
        "",
        "```",
        "bash bench/compare/setup.sh                       # once: Debian packages and npm ci",
        "bash bench/compare/run.sh ../shared/corpora    # about 10 minutes; --runs N for more runs",
        "```",
        "",
    ]


def notes_section(results):
    lines = ["## Notes", ""]
    lines += ["- " + note for note in results["notes"]]
    aligned = [r for r in results["accuracy"] if r.get("aligned_lines")]
    if aligned:
        lines.append("- Lines realigned onto the input characters before scoring: " + ", ".join(
            "%s %s %s %d" % (r["system"], r["task"], r["dataset"], r["aligned_lines"]) for r in aligned) + ".")
    if len(lines) == 2:
        lines.append("- none")
    return lines + [""]


# What follows this line in docs/BENCHMARKS.md comes from other bench scripts
# and is kept when the file is written again.
KEPT_MARKER = "<!-- Sections below come from other bench scripts; report.py keeps them. -->"


def kept_sections(path):
    try:
        with open(path) as handle:
            text = handle.read()
    except OSError:
        return ""
    at = text.find(KEPT_MARKER)
    return "" if at < 0 else text[at:]


def write_markdown(results, path, have_plots):
    lines = [
        "# Benchmarks: tarnel and peer tools",
        "",
        "Generated by `%s` (install the peers first with `bash bench/compare/setup.sh`); the figures below are "
        "from one run on the machine described. Raw figures: `bench/compare/results/latest.json`." % (
            results.get("command") or "bash bench/compare/run.sh ../shared/corpora"),
        "",
    ]
    lines += machine_section(results) + inputs_section(results) + speed_section(results) + engine_section(results)
    lines += python_section(results)
    lines += accuracy_section(results) + method_section(results) + notes_section(results)
    text = "\n".join(lines) + "\n"
    if not have_plots:
        text = text.replace("![throughput](%s)" % SPEED_PLOT, "(plots need python3-matplotlib)")
        text = text.replace("![accuracy](%s)" % ACCURACY_PLOT, "")
    kept = kept_sections(path)
    if kept:
        text += "\n" + kept
    with open(path, "w") as handle:
        handle.write(text)


# ---------------------------------------------------------------- plots

def plot_speed(results, plt, path):
    figure, axes = plt.subplots(1, 2, figsize=(12, 4.5))
    for axis, unit, title in ((axes[0], "chars", "Chinese (characters/s)"), (axes[1], "tokens", "English (tokens/s)")):
        rows = [r for r in by_order(r for r in results["speed"] if r.get("unit") == unit) if r.get("throughput")]
        names = ["%s %s" % (r["system"], r["task"]) for r in rows]
        positions = range(len(rows))
        for offset, key, name in ((0.2, "throughput", "processing"), (-0.2, "throughput_wall", "whole process")):
            values = [r[key] for r in rows]
            drawn = axis.barh([p + offset for p in positions], values, 0.4, label=name)
            for bar, value in zip(drawn, values):
                axis.annotate(" " + rate(value), (bar.get_width(), bar.get_y() + bar.get_height() / 2),
                              va="center", fontsize=7)
        axis.set_yticks(list(positions))
        axis.set_yticklabels(names)
        axis.invert_yaxis()
        axis.set_xscale("log")
        axis.margins(x=0.15)
        axis.set_title(title)
        axis.grid(axis="x", which="both", alpha=0.3)
    axes[1].legend(loc="lower right")
    figure.tight_layout()
    figure.savefig(path, dpi=100)
    plt.close(figure)


CHINESE_BARS = [
    ("PD seg F1", "seg", "pd", "seg_f1"),
    ("PD seg+POS F1", "segpos", "pd", "segpos_f1"),
    ("GSD seg F1", "seg", "gsd", "seg_f1"),
    ("PD tagging gold words", "pos", "pd", "pos_accuracy"),
]
ENGLISH_BARS = [
    ("EWT tok F1", "tok", "ewt", "tok_f1"),
    ("EWT tok+POS F1", "tokpos", "ewt", "segpos_f1"),
    ("EWT tagging gold tokens", "tag", "ewt", "pos_accuracy"),
]


def bar_value(results, system, task, dataset, name):
    """The figure in %, and whether it is a tok+POS F1 standing in for a tag accuracy."""
    if name == "tok_f1" and score(results, system, task, dataset, name) is None:
        task = "tokpos"
    row = accuracy_of(results, system, task, dataset)
    starred = bool(row and row.get("retokenized"))
    value = score(results, system, task, dataset, "segpos_f1" if starred else name)
    return (0.0 if value is None else 100.0 * value), starred


def plot_group(results, axis, bars, title):
    systems = systems_with(results, {bar[1] for bar in bars})
    width = 0.8 / max(1, len(systems))
    for index, system in enumerate(systems):
        values = [bar_value(results, system, task, dataset, name) for _, task, dataset, name in bars]
        drawn = axis.bar([p + index * width for p in range(len(bars))], [v for v, _ in values], width,
                         label=label(results, system), color=COLORS.get(system))
        for bar, (value, starred) in zip(drawn, values):
            if value:
                axis.annotate("%.1f%s" % (value, "*" if starred else ""),
                              (bar.get_x() + bar.get_width() / 2, bar.get_height()),
                              ha="center", va="bottom", fontsize=7)
    axis.set_xticks([p + width * (len(systems) - 1) / 2 for p in range(len(bars))])
    axis.set_xticklabels([bar[0] for bar in bars], fontsize=8)
    axis.set_ylabel("%")
    axis.set_ylim(0, 105)
    axis.set_title(title)
    axis.grid(axis="y", alpha=0.3)
    if systems:
        axis.legend(loc="upper center", bbox_to_anchor=(0.5, -0.08), ncol=len(systems), fontsize=8, frameon=False)


def plot_accuracy(results, plt, path):
    figure, axes = plt.subplots(1, 2, figsize=(13, 5), gridspec_kw={"width_ratios": [4, 3]})
    plot_group(results, axes[0], CHINESE_BARS, "Chinese (peers: jieba standard and tagset)")
    plot_group(results, axes[1], ENGLISH_BARS, "English (* tok+POS F1: the tool re-tokenized the gold tokens)")
    figure.tight_layout()
    figure.savefig(path, dpi=100)
    plt.close(figure)


def main():
    if len(sys.argv) != 3:
        sys.stderr.write(__doc__)
        sys.exit(2)
    with open(sys.argv[1]) as handle:
        results = json.load(handle)
    docs = sys.argv[2]
    os.makedirs(docs, exist_ok=True)
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        plt = None
    if plt is not None:
        plot_speed(results, plt, os.path.join(docs, SPEED_PLOT))
        if any(row["scores"] for row in results["accuracy"]):
            plot_accuracy(results, plt, os.path.join(docs, ACCURACY_PLOT))
    write_markdown(results, os.path.join(docs, "BENCHMARKS.md"), plt is not None)
    sys.stderr.write("wrote %s\n" % os.path.join(docs, "BENCHMARKS.md"))


if __name__ == "__main__":
    main()
