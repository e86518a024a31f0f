#!/usr/bin/env python3
"""Plots a table of bench/scaling.sh: speed-up over -j 1 against threads,
one line per task, with the ideal and the 0.8 x N goal.

  scaling_plot.py TABLE PNG
"""
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def read_rows(path):
    rows = {}
    with open(path, encoding="utf-8") as table:
        for line in table:
            fields = line.split()
            if len(fields) != 8 or not fields[1].isdigit():
                continue
            rows.setdefault(fields[0], []).append((int(fields[1]), float(fields[4])))
    return rows


def main():
    table, png = sys.argv[1], sys.argv[2]
    rows = read_rows(table)
    most = max(n for points in rows.values() for n, _ in points)
    fig, ax = plt.subplots(figsize=(6, 4))
    ax.plot([1, most], [1, most], color="grey", linestyle=":", label="N")
    ax.plot([1, most], [0.8, 0.8 * most], color="grey", linestyle="--", label="0.8 x N")
    for task, points in rows.items():
        ax.plot([n for n, _ in points], [s for _, s in points], marker="o", label=task)
    ax.set_xlabel("threads (-j N)")
    ax.set_ylabel("speed-up over -j 1")
    ax.set_title("tarnel -j N throughput")
    ax.grid(True, alpha=0.3)
    ax.legend()
    fig.tight_layout()
    fig.savefig(png, dpi=100)


if __name__ == "__main__":
    main()
