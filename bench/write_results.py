#!/usr/bin/env python3
"""Writes bench/RESULTS.md from the log of one run of scripts/bench.sh, so
that a new measurement is one commit of this one generated file.

write_results.py --log LOG --out RESULTS.md --source ROOT [--pairs N] [--args ...]

The part above "## Earlier measurements" is written anew from the log: when
and from which commit the run was, and every ratio, request count, pair that
did not run and benchmark that stopped with an error, as bench.sh's summary
prints them. That section and everything after it, figures recorded before
this file was generated, is kept from the file as it was, byte for byte.
The file is replaced whole or not at all.
"""
import argparse
import datetime
import os
import subprocess
import tempfile

KEPT = "## Earlier measurements"


def git(root, *args):
    try:
        return subprocess.run(["git", "-C", root] + list(args), capture_output=True,
                              text=True, check=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return ""


def kept_part(path):
    try:
        with open(path, encoding="utf-8") as old:
            text = old.read()
    except FileNotFoundError:
        return ""
    at = text.find("\n" + KEPT + "\n")
    return text[at + 1:] if at >= 0 else ""


def block(title, lines, empty):
    out = ["## " + title, ""]
    if lines:
        out += ["```"] + lines + ["```"]
    else:
        out.append(empty)
    return out + [""]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--log", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--pairs", default="30")
    parser.add_argument("--args", nargs=argparse.REMAINDER, default=[])
    options = parser.parse_args()

    with open(options.log, encoding="utf-8", errors="replace") as log:
        lines = log.read().splitlines()
    ratios = [l for l in lines if l.startswith(("ratio ", "requests "))]
    not_run = [l.strip() for l in lines if l.startswith("  not run: ")]
    errors = [l.strip() for l in lines if "ERROR OCCURRED" in l]

    commit = git(options.source, "rev-parse", "--short", "HEAD") or "an unknown commit"
    changed = git(options.source, "status", "--porcelain", "--untracked-files=no")
    when = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    try:
        load = "%.1f" % os.getloadavg()[0]
    except OSError:
        load = "unknown"
    run = "`ALMANOX_BENCH_PAIRS=%s scripts/bench.sh%s`" % (
        options.pairs, "".join(" " + a for a in options.args))
    out = [
        "# Benchmark results",
        "",
        "Written by %s on %s, at commit %s%s, on %d processors (load average %s at the end)."
        % (run, when, commit, " with changes not committed" if changed else "",
           os.cpu_count() or 0, load),
        "Each line is one figure as the benchmark printed it: the ratio of the",
        "organiser's time or memory to its baseline's, measured side by side in",
        "this run. Run `scripts/bench.sh` again to write this part anew; the",
        "section \"Earlier measurements\" is kept as it is.",
        "",
    ]
    out += block("Figures", ratios, "No benchmark reported a figure.")
    out += block("Pairs that did not run", not_run, "Every pair ran.")
    out += block("Benchmarks that stopped with an error", errors, "None.")
    text = "\n".join(out)
    kept = kept_part(options.out)
    if kept:
        text += "\n" + kept
    elif not text.endswith("\n"):
        text += "\n"

    folder = os.path.dirname(os.path.abspath(options.out))
    fd, temporary = tempfile.mkstemp(dir=folder, prefix=".RESULTS.")
    try:
        with os.fdopen(fd, "w", encoding="utf-8") as new:
            new.write(text)
        os.chmod(temporary, 0o644)
        os.replace(temporary, options.out)
    except BaseException:
        os.unlink(temporary)
        raise
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
