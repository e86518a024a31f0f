"""Side-by-side speed and accuracy of tarnel and the peer tools.

Called by run.sh, which builds tarnel first. Every tool gets the same text:
UTF-8 for the peers, the same text in GBK for tarnel's Chinese tasks.
Accuracy is scored with tarnel-eval on GB-encoded copies of the gold files
and of each system's output (aligned back onto the input characters).
"""
import argparse
import json
import os
import platform
import shutil
import signal
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import align  # noqa: E402

# Files tarnel needs in data/ for each task.
TARNEL_DATA = {
    "seg": ["binarySource", "binarySegLM", "binarySegModel"],
    "segpos": ["binarySource", "binarySegLM", "binarySegModel", "binaryPosModel", "Dict"],
    "pos": ["binarySource", "binarySegLM", "binarySegModel", "binaryPosModel", "Dict"],
    "tok": ["abbtitle"],
    "tokpos": ["abbtitle", "binaryEngPosModel", "EngDict"],
}
# The same for the speed-first set of models/fast, which segments with its linear-chain model.
TARNEL_FAST_DATA = {
    "seg": ["binarySource", "fastSegModel"],
    "segpos": ["binarySource", "fastSegModel", "binaryPosModel", "Dict"],
}

INSTALL_HINT = "run: bash bench/compare/setup.sh"
# Threads of the Python package's pipe() run.
PIPE_THREADS = 4
# A run that takes longer than this is stopped and reported as failed.
RUN_TIMEOUT = 1800


def log(message):
    sys.stderr.write(message + "\n")
    sys.stderr.flush()


# ---------------------------------------------------------------- text files

def read_lines(path):
    with open(path, encoding="utf-8", newline="\n") as handle:
        lines = handle.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    return lines


def write_lines(path, lines, encoding="utf-8"):
    with open(path, "w", encoding=encoding, errors="replace", newline="\n") as handle:
        for line in lines:
            handle.write(line + "\n")


def decode_output(path, encoding):
    with open(path, "rb") as handle:
        data = handle.read()
    lines = data.decode(encoding, errors="replace").split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    return lines


def repeat_to(lines, min_bytes):
    size = sum(len(line.encode("utf-8")) + 1 for line in lines)
    times = max(1, -(-min_bytes // size))
    return lines * times, times


# ---------------------------------------------------------------- inputs

class Inputs:
    """Every text the run needs, generated once into the work directory."""

    def __init__(self, corpora, work, zh_mb, en_mb):
        self.dir = os.path.join(work, "inputs")
        os.makedirs(self.dir, exist_ok=True)
        self.sets = {}
        self._chinese("pd", os.path.join(corpora, "zh", "pd1998"))
        self._chinese("gsd", os.path.join(corpora, "zh", "gsdsimp"))
        self._english("ewt", os.path.join(corpora, "en", "ewt"))
        self._big_chinese(zh_mb)
        self._big_english(en_mb)

    def path(self, name):
        return os.path.join(self.dir, name)

    def _write_both(self, name, lines):
        write_lines(self.path(name + ".utf8"), lines)
        write_lines(self.path(name + ".gbk"), lines, "gbk")

    def _chinese(self, name, folder):
        seg = read_lines(os.path.join(folder, "dev.seg.utf8"))
        raw = ["".join(align.words_of(line)) for line in seg]
        self._write_both(name + ".raw", raw)
        self._write_both(name + ".gold.seg", seg)
        write_lines(self.path(name + ".gold.pos.gbk"), read_lines(os.path.join(folder, "dev.pos.utf8")), "gbk")
        write_lines(self.path(name + ".train.gbk"), read_lines(os.path.join(folder, "train.seg.utf8")), "gbk")
        self.sets[name] = {"lang": "zh", "lines": len(raw), "chars": sum(len(line) for line in raw),
                           "raw": raw, "gold_words": seg}

    def _english(self, name, folder):
        with open(os.path.join(folder, "dev.conllu"), encoding="utf-8") as handle:
            raw = [line[len("# text = "):].rstrip("\n") for line in handle if line.startswith("# text = ")]
        tagged = read_lines(os.path.join(folder, "dev.pos.txt"))
        tokens = [" ".join(align.split_tagged(piece)[0] for piece in align.words_of(line)) for line in tagged]
        write_lines(self.path(name + ".raw.utf8"), raw)
        write_lines(self.path(name + ".gold.tok.utf8"), tokens)
        write_lines(self.path(name + ".gold.tok.gbk"), tokens, "gbk")
        write_lines(self.path(name + ".gold.pos.gbk"), tagged, "gbk")
        self.sets[name] = {"lang": "en", "lines": len(raw), "tokens": sum(len(align.words_of(t)) for t in tokens),
                           "chars": sum(len(line) for line in raw), "raw": raw, "gold_words": tokens}

    def _big_chinese(self, mb):
        lines, times = repeat_to(self.sets["pd"]["raw"], int(mb * 1e6))
        self._write_both("zh_big.raw", lines)
        write_lines(self.path("zh_big.one.utf8"), lines[:1])
        write_lines(self.path("zh_big.one.gbk"), lines[:1], "gbk")
        self.sets["zh_big"] = {"lang": "zh", "lines": len(lines), "chars": sum(len(line) for line in lines),
                               "repeats": times, "source": "pd", "bytes_utf8": os.path.getsize(self.path("zh_big.raw.utf8")),
                               "bytes_gbk": os.path.getsize(self.path("zh_big.raw.gbk"))}

    def _big_english(self, mb):
        lines, times = repeat_to(self.sets["ewt"]["raw"], int(mb * 1e6))
        write_lines(self.path("en_big.raw.utf8"), lines)
        write_lines(self.path("en_big.one.utf8"), lines[:1])
        self.sets["en_big"] = {"lang": "en", "lines": len(lines), "tokens": self.sets["ewt"]["tokens"] * times,
                               "chars": sum(len(line) for line in lines), "repeats": times, "source": "ewt",
                               "bytes_utf8": os.path.getsize(self.path("en_big.raw.utf8"))}

    def summary(self):
        keep = ("lang", "lines", "chars", "tokens", "repeats", "source", "bytes_utf8", "bytes_gbk")
        return {name: {k: v for k, v in info.items() if k in keep} for name, info in self.sets.items()}


# ---------------------------------------------------------------- running

def time_figures(time_file):
    """Peak memory (kB) and processor seconds (user + system) from /usr/bin/time -v."""
    rss, cpu = None, 0.0
    try:
        with open(time_file) as handle:
            for line in handle:
                value = line.rsplit(":", 1)[-1].strip()
                if "Maximum resident set size" in line:
                    rss = int(value)
                elif "User time (seconds)" in line or "System time (seconds)" in line:
                    cpu += float(value)
    except (OSError, ValueError):
        return None, None
    return rss, (cpu if rss is not None else None)


def run_measured(cmd, cwd, env, time_file):
    """Runs cmd under /usr/bin/time -v when present; returns a result dict."""
    full = (["/usr/bin/time", "-v", "-o", time_file] if os.path.exists("/usr/bin/time") else []) + cmd
    start = time.perf_counter()
    # Its own process group, so that a stuck tool is stopped with its time wrapper.
    proc = subprocess.Popen(full, cwd=cwd, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            stdin=subprocess.DEVNULL, start_new_session=True)
    try:
        stdout, stderr = proc.communicate(timeout=RUN_TIMEOUT)
    except subprocess.TimeoutExpired:
        os.killpg(proc.pid, signal.SIGKILL)
        proc.communicate()
        return {"rc": -1, "wall": time.perf_counter() - start, "report": None, "rss_kb": None, "cpu": None,
                "error": "no result after %d s" % RUN_TIMEOUT}
    wall = time.perf_counter() - start
    report = None
    for line in reversed(stdout.decode("utf-8", "replace").splitlines()):
        if line.startswith("{"):
            try:
                report = json.loads(line)
            except ValueError:
                pass
            break
    stderr = stderr.decode("utf-8", "replace").strip().splitlines()
    rss, cpu = time_figures(time_file)
    return {"rc": proc.returncode, "wall": wall, "report": report, "rss_kb": rss, "cpu": cpu,
            "error": stderr[-1][:300] if stderr and proc.returncode != 0 else ""}


class System:
    """One tool: how to run a task on a file, and what it needs."""

    def __init__(self, name, label, kind, tasks, command, cwd, env=None, out_encoding="utf-8",
                 in_suffix="utf8", missing=None):
        self.name = name
        self.label = label
        self.kind = kind            # "tarnel" or "peer"
        self.tasks = tasks          # task -> note on what it does
        self.command = command      # (task, in_path, out_path) -> argv
        self.cwd = cwd
        self.env = env
        self.out_encoding = out_encoding
        self.in_suffix = in_suffix  # which copy of a Chinese input it reads
        self.missing = missing or {}  # task -> why it cannot run

    def encoding_for(self, lang):
        # English text passes through every tool as UTF-8 bytes.
        return self.out_encoding if lang == "zh" else "utf-8"

    def can(self, task):
        return task in self.tasks and task not in self.missing

    def run(self, task, in_path, out_path, time_file):
        # A failed run must not leave an earlier run's output to be scored.
        if os.path.exists(out_path):
            os.remove(out_path)
        return run_measured(self.command(task, in_path, out_path), self.cwd, self.env, time_file)


def python_for_peers():
    for candidate in ("/usr/bin/python3", sys.executable, "python3"):
        if shutil.which(candidate) and subprocess.run([candidate, "-c", "import sys"]).returncode == 0:
            return shutil.which(candidate)
    return sys.executable


def probe(cmd):
    try:
        proc = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=120)
    except (OSError, subprocess.TimeoutExpired):
        return None
    return proc.stdout.decode("utf-8", "replace").strip() if proc.returncode == 0 else None


def make_systems(args, notes):
    python = python_for_peers()
    systems = []
    versions = {}

    jieba_version = probe([python, "-c", "import jieba; print(jieba.__version__)"])
    versions["jieba"] = jieba_version
    missing = {} if jieba_version else {t: "python3-jieba not installed (" + INSTALL_HINT + ")" for t in ("seg", "segpos")}
    systems.append(System("jieba", "jieba (Python)", "peer", {"seg": "jieba.cut, precise mode, HMM on",
                                                              "segpos": "jieba.posseg.cut, HMM on"},
                          lambda t, i, o: [python, os.path.join(HERE, "peer_jieba.py"), t, i, o], HERE,
                          missing=missing))

    node_dir = os.path.join(HERE, "node")
    package = os.path.join(node_dir, "node_modules", "@node-rs", "jieba", "package.json")
    node = shutil.which("node")
    rs_version = None
    if node and os.path.exists(package):
        with open(package) as handle:
            rs_version = json.load(handle).get("version")
    versions["@node-rs/jieba"] = rs_version
    versions["node"] = probe([node, "--version"]) if node else None
    why = None if rs_version else ("nodejs missing" if not node else "@node-rs/jieba not installed (" + INSTALL_HINT + ")")
    systems.append(System("jieba-rs", "jieba-rs (@node-rs/jieba)", "peer",
                          {"seg": "Jieba.cut(text, true)", "segpos": "Jieba.tag(text, true)"},
                          lambda t, i, o: [node or "node", os.path.join(node_dir, "peer_jiebars.js"), t, i, o],
                          node_dir, missing={t: why for t in ("seg", "segpos")} if why else {}))

    nltk_env = dict(os.environ, NLTK_DATA=args.nltk_data)
    nltk_version = probe([python, "-c", "import nltk; print(nltk.__version__)"])
    versions["nltk"] = nltk_version
    model = os.path.join(args.nltk_data, "taggers", "averaged_perceptron_tagger")
    missing = {}
    if not nltk_version:
        missing = {t: "python3-nltk not installed (" + INSTALL_HINT + ")" for t in ("tok", "tokpos", "tag")}
    elif not os.path.isdir(model):
        missing = {t: "tagger model not found under " + args.nltk_data for t in ("tokpos", "tag")}
    systems.append(System("nltk", "NLTK", "peer",
                          {"tok": "TreebankWordTokenizer().tokenize", "tokpos": "tokenize + PerceptronTagger().tag",
                           "tag": "PerceptronTagger().tag on gold tokens"},
                          lambda t, i, o: [python, os.path.join(HERE, "peer_nltk.py"), t, i, o], HERE,
                          env=nltk_env, missing=missing))

    lingua_version = probe(["perl", "-MLingua::EN::Tagger", "-e", "print $Lingua::EN::Tagger::VERSION"])
    versions["Lingua::EN::Tagger"] = lingua_version
    missing = {} if lingua_version else {t: "liblingua-en-tagger-perl not installed (" + INSTALL_HINT + ")"
                                         for t in ("tokpos", "tag")}
    systems.append(System("lingua", "Lingua::EN::Tagger", "peer",
                          {"tokpos": "add_tags", "tag": "add_tags on gold tokens joined by spaces"},
                          lambda t, i, o: ["perl", os.path.join(HERE, "peer_lingua.pl"), t, i, o], HERE,
                          missing=missing))

    shipped = os.path.join(args.repo, "data")
    speed_tarnel = tarnel_system(args, args.speed_models or shipped, models_folder(args, "speed", args.speed_models))
    accuracy_tarnel = speed_tarnel
    if args.accuracy_models != args.speed_models:
        accuracy_tarnel = tarnel_system(args, args.accuracy_models or shipped,
                                        models_folder(args, "accuracy", args.accuracy_models))
    report_missing(speed_tarnel, accuracy_tarnel, notes)
    python_systems = tarnel_python_systems(args, args.speed_models or shipped, versions)
    versions["python"] = probe([python, "--version"])
    versions["perl"] = probe(["perl", "-e", "print $^V"])
    versions["g++"] = (probe(["g++", "--version"]) or "").split("\n")[0] or None
    fast = os.path.join(args.repo, "models", "fast")
    fast_tarnel = tarnel_system(args, fast, models_folder(args, "fast", fast), "tarnel-fast", TARNEL_FAST_DATA)
    return (systems + [speed_tarnel, fast_tarnel, tarnel_utf8_system(speed_tarnel)] + python_systems,
            systems + [accuracy_tarnel], versions)


def tarnel_utf8_system(tarnel):
    """The command line on the UTF-8 text, timed only: the yardstick of the Python package, whose library
    converts to GBK and back the same way."""
    tasks = {"seg": "-e utf8 -t seg", "segpos": "-e utf8 -t segpos"}
    return System("tarnel-utf8", "tarnel -e utf8", "tarnel", tasks,
                  lambda t, i, o: tarnel.command(t, i, o) + ["-e", "utf8"], tarnel.cwd,
                  missing={task: why for task, why in tarnel.missing.items() if task in tasks})


def tarnel_python_systems(args, data, versions):
    """The Python package in process, one call per line and through pipe(); timed only, like the command line
    it wraps (its results equal the command line's, which its own tests check)."""
    python = args.tarnel_python
    version = probe([python, "-c", "import tarnel; print(tarnel.__version__)"]) if python else None
    versions["tarnel (Python)"] = version
    harness = os.path.join(HERE, "tarnel_python.py")
    systems = []
    for threads, name, label in ((1, "tarnel-py", "tarnel (Python)"),
                                 (PIPE_THREADS, "tarnel-py-pipe%d" % PIPE_THREADS,
                                  "tarnel (Python, pipe threads=%d)" % PIPE_THREADS)):
        if threads == 1:
            tasks = {"seg": "Chinese.cut per line", "segpos": "Chinese.tag per line",
                     "tok": "English.tokenize per line", "tokpos": "English.tag per line"}
        else:
            tasks = {task: "%s.pipe(lines, threads=%d, task='%s')" % (side, threads, method)
                     for task, side, method in (("seg", "Chinese", "cut"), ("segpos", "Chinese", "tag"),
                                                ("tok", "English", "tokenize"), ("tokpos", "English", "tag"))}
        why = None if version else "the tarnel Python package is not installed (run.sh installs it into the build folder)"
        systems.append(System(name, label, "peer", tasks,
                              lambda t, i, o, threads=threads: [python, harness, t, i, o, data, str(threads)], HERE,
                              missing={t: why for t in tasks} if why else {}))
    return systems


def models_folder(args, purpose, models):
    """Where tarnel runs: the repository, or a folder whose data/ is the given model folder."""
    if not models:
        return args.repo
    folder = os.path.join(args.work, "tarnel-" + purpose)
    os.makedirs(folder, exist_ok=True)
    link = os.path.join(folder, "data")
    if os.path.islink(link) or os.path.exists(link):
        os.remove(link)
    os.symlink(models, link)
    return folder


def report_missing(speed_tarnel, accuracy_tarnel, notes):
    if accuracy_tarnel is speed_tarnel:
        scopes = [(speed_tarnel, "")]
    else:
        scopes = [(speed_tarnel, " (speed)"), (accuracy_tarnel, " (accuracy)")]
    for system, scope in scopes:
        for task in sorted(system.missing):
            notes.append("tarnel %s skipped%s: %s." % (task, scope, system.missing[task]))


def tarnel_system(args, data, cwd, name="tarnel", needs=TARNEL_DATA):
    tarnel = os.path.join(args.build, "tarnel")
    engtag = os.path.join(args.build, "tarnel-engtag")
    missing = {}
    for task, files in needs.items():
        absent = [f for f in files if not os.path.exists(os.path.join(data, f))]
        if not os.path.exists(tarnel):
            missing[task] = "tarnel was not built"
        elif absent:
            missing[task] = ", ".join(absent) + " missing in " + data
    if not os.path.exists(engtag):
        missing["tag"] = "tarnel-engtag was not built"
    elif "tokpos" in missing:
        missing["tag"] = missing["tokpos"]

    def command(task, in_path, out_path):
        if task == "tag":
            return [engtag, in_path, out_path]
        return [tarnel, "-i", in_path, "-o", out_path, "-t", task]

    tasks = {"seg": "-t seg", "segpos": "-t segpos", "pos": "-t pos on gold words", "tok": "-t tok",
             "tokpos": "-t tokpos", "tag": "tarnel-engtag on gold tokens"}
    tasks = {task: text for task, text in tasks.items() if task in needs or task == "tag" and "tokpos" in needs}
    label = name if name == "tarnel" else "tarnel -d models/fast"
    return System(name, label, "tarnel", tasks, command, cwd, in_suffix="gbk",
                  out_encoding="gbk", missing=missing)


# ---------------------------------------------------------------- accuracy

class Scorer:
    def __init__(self, eval_bin, work):
        self.eval_bin = eval_bin
        self.dir = os.path.join(work, "score")
        os.makedirs(self.dir, exist_ok=True)

    def available(self):
        return os.path.exists(self.eval_bin)

    def score(self, mode, gold, sys_path, train=None):
        cmd = [self.eval_bin, mode, "--gold", gold, "--sys", sys_path]
        if train:
            cmd += ["--train-words", train]
        proc = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        if proc.returncode != 0:
            message = proc.stderr.decode("utf-8", "replace").strip().splitlines()
            return None, (message[-1][:300] if message else "tarnel-eval exited %d" % proc.returncode)
        figures = {}
        for line in proc.stdout.decode("utf-8", "replace").splitlines():
            parts = line.split()
            if len(parts) == 2:
                try:
                    figures[parts[0]] = float(parts[1])
                except ValueError:
                    pass
        return figures, ""


# (dataset, task of the system, input file stem, tagged output, scoring modes)
ACCURACY_JOBS = [
    ("pd", "seg", "pd.raw", False, ["seg"]),
    ("pd", "segpos", "pd.raw", True, ["segpos"]),
    ("pd", "pos", "pd.gold.seg", True, ["pos"]),
    ("gsd", "seg", "gsd.raw", False, ["seg"]),
    ("gsd", "segpos", "gsd.raw", True, ["segpos"]),
    ("gsd", "pos", "gsd.gold.seg", True, ["pos"]),
    ("ewt", "tok", "ewt.raw", False, ["tok"]),
    ("ewt", "tokpos", "ewt.raw", True, ["segpos", "tok"]),
    ("ewt", "tag", "ewt.gold.tok", True, ["pos"]),
]


def input_file(inputs, system, stem):
    if inputs.sets[stem.split(".")[0]]["lang"] == "zh":
        return inputs.path(stem + "." + system.in_suffix)
    return inputs.path(stem + ".utf8")


def gold_for(inputs, dataset, mode):
    if mode == "seg":
        return inputs.path(dataset + ".gold.seg.gbk")
    if mode == "tok":
        return inputs.path(dataset + ".gold.tok.gbk")
    return inputs.path(dataset + ".gold.pos.gbk")


def untagged(lines):
    return [" ".join(align.split_tagged(piece)[0] for piece in align.words_of(line)) for line in lines]


def run_accuracy(systems, inputs, scorer, work, notes):
    out_dir = os.path.join(work, "outputs")
    os.makedirs(out_dir, exist_ok=True)
    rows = []
    for dataset, task, stem, tagged, modes in ACCURACY_JOBS:
        for system in systems:
            if not system.can(task):
                continue
            log("accuracy: %s %s on %s" % (system.name, task, dataset))
            out_path = os.path.join(out_dir, "%s.%s.%s.out" % (system.name, task, dataset))
            result = system.run(task, input_file(inputs, system, stem), out_path, out_path + ".time")
            row = {"system": system.name, "task": task, "dataset": dataset, "seconds": result["wall"],
                   "scores": {}}
            rows.append(row)
            if result["rc"] != 0 or not os.path.exists(out_path):
                row["error"] = result["error"] or "exit status %d" % result["rc"]
                notes.append("%s %s on %s failed: %s" % (system.name, task, dataset, row["error"]))
                continue
            produced = decode_output(out_path, system.encoding_for(inputs.sets[dataset]["lang"]))
            restored, changed = align.restore_file(produced, inputs.sets[dataset]["raw"]
                                                   if stem.endswith(".raw") else inputs.sets[dataset]["gold_words"],
                                                   tagged)
            row["aligned_lines"] = changed
            sys_gbk = os.path.join(scorer.dir, "%s.%s.%s.gbk" % (system.name, task, dataset))
            write_lines(sys_gbk, restored, "gbk")
            row_modes = modes
            if task in ("tag", "pos") and untagged(restored) != inputs.sets[dataset]["gold_words"]:
                # The tool re-tokenized the gold tokens: only a joint figure is fair.
                row_modes = ["segpos"]
                row["retokenized"] = True
            score_modes(row, row_modes, inputs, dataset, scorer, sys_gbk, notes)
    return rows


def score_modes(row, modes, inputs, dataset, scorer, sys_gbk, notes):
    if not scorer.available():
        row["error"] = "tarnel-eval not built"
        return
    for mode in modes:
        sys_path = sys_gbk
        if mode == "tok" and row["task"] == "tokpos":
            sys_path = sys_gbk + ".tok"
            with open(sys_gbk, encoding="gbk") as handle:
                write_lines(sys_path, untagged(handle.read().split("\n")[:-1]), "gbk")
        train = inputs.path(dataset + ".train.gbk") if mode == "seg" else None
        figures, error = scorer.score(mode, gold_for(inputs, dataset, mode), sys_path, train)
        if figures is None:
            row["error"] = error
            notes.append("scoring %s %s on %s (%s) failed: %s" % (row["system"], row["task"], dataset, mode, error))
        else:
            row["scores"].update(figures)


# ---------------------------------------------------------------- speed

SPEED_JOBS = [("zh_big", "seg"), ("zh_big", "segpos"), ("en_big", "tok"), ("en_big", "tokpos")]


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def run_speed(systems, inputs, runs, work, notes):
    out_dir = os.path.join(work, "speed")
    os.makedirs(out_dir, exist_ok=True)
    rows = []
    for dataset, task in SPEED_JOBS:
        info = inputs.sets[dataset]
        stem = dataset + ".raw"
        for system in systems:
            if not system.can(task):
                continue
            row = speed_row(system, task, dataset, info, inputs.path(stem + "." + suffix_of(system, info)),
                            inputs.path(dataset + ".one." + suffix_of(system, info)), runs, out_dir)
            if "error" in row:
                notes.append("%s %s speed run failed: %s" % (system.name, task, row["error"]))
            rows.append(row)
    return rows


def suffix_of(system, info):
    return system.in_suffix if info["lang"] == "zh" else "utf8"


def speed_row(system, task, dataset, info, in_path, one_path, runs, out_dir):
    unit = "chars" if info["lang"] == "zh" else "tokens"
    count = info[unit]
    row = {"system": system.name, "task": task, "dataset": dataset, "unit": unit, "count": count, "runs": []}
    out_path = os.path.join(out_dir, "%s.%s.out" % (system.name, task))
    for index in range(runs):
        log("speed: %s %s run %d/%d" % (system.name, task, index + 1, runs))
        result = system.run(task, in_path, out_path, out_path + ".time")
        if result["rc"] != 0:
            row["error"] = result["error"] or "exit status %d" % result["rc"]
            return row
        report = result["report"] or {}
        row["runs"].append({"wall": result["wall"], "seconds": report.get("seconds"),
                            "load_seconds": report.get("load_seconds"), "rss_kb": result["rss_kb"],
                            "cpu": result["cpu"]})
    wall = median(r["wall"] for r in row["runs"])
    row["wall_seconds"] = wall
    row["cpu_seconds"] = median(r["cpu"] for r in row["runs"])
    row["peak_rss_mb"] = max((r["rss_kb"] or 0) for r in row["runs"]) / 1024.0 or None
    if system.kind == "tarnel":
        loads = []
        for index in range(runs):
            log("speed: %s %s load run %d/%d" % (system.name, task, index + 1, runs))
            result = system.run(task, one_path, out_path + ".one", out_path + ".one.time")
            loads.append(result["wall"] if result["rc"] == 0 else None)
        row["load_seconds"] = median(loads)
        row["seconds"] = wall - row["load_seconds"] if row["load_seconds"] is not None else None
    else:
        row["load_seconds"] = median(r["load_seconds"] for r in row["runs"])
        row["seconds"] = median(r["seconds"] for r in row["runs"])
    row["throughput"] = count / row["seconds"] if row["seconds"] and row["seconds"] > 0 else None
    row["throughput_wall"] = count / wall if wall else None
    return row


# ---------------------------------------------------------------- machine

def machine_info():
    info = {"nproc": os.cpu_count(), "cpu": None, "memory_gb": None, "os": None, "kernel": platform.release()}
    try:
        with open("/proc/cpuinfo") as handle:
            for line in handle:
                if line.startswith("model name"):
                    info["cpu"] = line.split(":", 1)[1].strip()
                    break
        with open("/proc/meminfo") as handle:
            for line in handle:
                if line.startswith("MemTotal:"):
                    info["memory_gb"] = round(int(line.split()[1]) / 1024.0 / 1024.0, 1)
        with open("/etc/os-release") as handle:
            for line in handle:
                if line.startswith("PRETTY_NAME="):
                    info["os"] = line.split("=", 1)[1].strip().strip('"')
    except OSError:
        pass
    nproc = probe(["nproc"])
    if nproc:
        info["nproc"] = int(nproc)
    return info


def data_files(folder):
    files = {}
    if os.path.isdir(folder):
        for name in sorted(os.listdir(folder)):
            path = os.path.join(folder, name)
            if os.path.isfile(path):
                files[name] = os.path.getsize(path)
    return files


def in_repo(args, path):
    """A path as the report shows it: relative to the repository, never the machine's own."""
    return os.path.relpath(path, args.repo) + "/" if path else "data/"


def tarnel_info(args):
    info = {"commit": probe(["git", "-C", args.repo, "rev-parse", "--short", "HEAD"]),
            "data_files": data_files(os.path.join(args.repo, "data")),
            "accuracy_models": in_repo(args, args.accuracy_models),
            "accuracy_models_note": args.accuracy_note,
            "speed_models": in_repo(args, args.speed_models)}
    if args.accuracy_models:
        info["accuracy_data_files"] = data_files(args.accuracy_models)
    if args.speed_models:
        info["speed_data_files"] = data_files(args.speed_models)
    return info


# ---------------------------------------------------------------- main

def parse_args():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("corpora", help="the corpora folder (zh/pd1998, zh/gsdsimp, en/ewt)")
    parser.add_argument("--repo", default=os.path.dirname(os.path.dirname(HERE)))
    parser.add_argument("--build", help="tarnel build folder (default REPO/build-bench)")
    parser.add_argument("--work", default=os.path.join(os.environ.get("TMPDIR", "/tmp"), "tarnel-bench-compare"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--zh-mb", type=float, default=10.0, help="minimum size of the Chinese speed text, MB of UTF-8")
    parser.add_argument("--en-mb", type=float, default=2.0, help="minimum size of the English speed text, MB")
    parser.add_argument("--nltk-data", default=os.environ.get("NLTK_DATA"))
    parser.add_argument("--results", default=os.path.join(HERE, "results", "latest.json"))
    parser.add_argument("--accuracy-models", help="folder of tarnel data files to score for accuracy "
                        "(default: REPO/data, the shipped models, also used for speed)")
    parser.add_argument("--accuracy-note", help="how the --accuracy-models were trained, for the report")
    parser.add_argument("--tarnel-python", help="a Python that imports the tarnel package (run.sh installs one "
                        "into BUILD/python-venv)")
    parser.add_argument("--speed-models", help="folder of tarnel data files to time (default: REPO/data)")
    args = parser.parse_args()
    args.corpora = os.path.abspath(args.corpora)
    args.repo = os.path.abspath(args.repo)
    args.build = os.path.abspath(args.build or os.path.join(args.repo, "build-bench"))
    if not args.nltk_data:
        args.nltk_data = os.path.join(os.path.dirname(args.corpora), "peers", "nltk_data")
    if args.accuracy_models:
        args.accuracy_models = os.path.abspath(args.accuracy_models)
    if args.speed_models:
        args.speed_models = os.path.abspath(args.speed_models)
    if not args.accuracy_note:
        args.accuracy_note = ("models in " + os.path.relpath(args.accuracy_models, args.repo) if args.accuracy_models else
                              "the shipped data/ models: tools/train-models.sh trains them on the training and the "
                              "development splits, so tarnel's dev figures are not held out")
    if args.runs < 1:
        parser.error("--runs must be at least 1")
    return args


def main():
    args = parse_args()
    notes = []
    os.makedirs(args.work, exist_ok=True)
    log("preparing inputs in " + args.work)
    inputs = Inputs(args.corpora, args.work, args.zh_mb, args.en_mb)
    systems, accuracy_systems, versions = make_systems(args, notes)
    for system in systems:
        if system.kind == "peer":
            for task, why in sorted(system.missing.items()):
                notes.append("%s %s skipped: %s." % (system.name, task, why))
    scorer = Scorer(os.path.join(args.build, "tarnel-eval"), args.work)
    if not scorer.available():
        notes.append("tarnel-eval was not built: no accuracy figures.")
    load_before = os.getloadavg()[0]
    accuracy = run_accuracy(accuracy_systems, inputs, scorer, args.work, notes)
    speed = run_speed(systems, inputs, args.runs, args.work, notes)
    machine = machine_info()
    machine["load_average"] = [round(load_before, 2), round(os.getloadavg()[0], 2)]
    results = {
        "date": time.strftime("%Y-%m-%d %H:%M:%S %Z"),
        "command": os.environ.get("BENCH_COMMAND"),
        "machine": machine,
        "versions": versions,
        "tarnel": tarnel_info(args),
        "runs": args.runs,
        "inputs": inputs.summary(),
        "systems": {s.name: {"label": s.label, "tasks": s.tasks} for s in systems},
        "speed": speed,
        "accuracy": accuracy,
        "notes": notes,
    }
    os.makedirs(os.path.dirname(args.results), exist_ok=True)
    with open(args.results, "w") as handle:
        json.dump(results, handle, indent=1, sort_keys=True)
        handle.write("\n")
    log("results written to " + args.results)


if __name__ == "__main__":
    main()
