#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plants faults one at a time and says which test catches each.

A list file holds the faults, each a block:

    ## name: what the fault is
    file: planner/plan_export.cpp
    tests: test_planner_files test_planner_window
    <<<
    exact text as it stands in the file (one or more lines)
    ===
    the text that replaces it
    >>>

Lines before the first block and lines starting with "#" outside a block are
comments. The old text must occur exactly once in the file.

For each fault the tool writes the change, rebuilds only the named tests'
targets (and what they depend on), runs those tests with ctest and puts the
file back. The original text is kept in a journal inside the build folder
before the file is touched, so a run that is killed outright is undone by
the next run (or by --restore); any other exit restores the file at once.

Usage:
    tools/plant.py LIST [NAME...]     run every fault, or only those named
    tools/plant.py --restore          undo what a killed run left behind
Options: --build DIR (default build, below the tree), --jobs N (default: the
processor count), --root DIR (the source tree; default the one holding this tool),
--no-xvfb (run the tests without starting an X server when there is no display).

Prints one line a fault: "NAME caught by TEST[, TEST]", "NAME survived",
"NAME did not build" or "NAME not applied: REASON"; exits 1 when any fault
survived.
"""

import argparse
import json
import os
import re
import shutil
import signal
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))  # --root changes it
USE_XVFB = True  # the GL tests need an X server; --no-xvfb for a tree without them


class Plant:
    def __init__(self, name, path, tests, old, new):
        self.name, self.path, self.tests, self.old, self.new = name, path, tests, old, new


def parse(text, source):
    plants, lines, i = [], text.split("\n"), 0
    while i < len(lines):
        line = lines[i]
        if not line.startswith("## "):
            i += 1
            continue
        name = line[3:].split(":", 1)[0].strip()
        i += 1
        fields = {}
        while i < len(lines) and lines[i] != "<<<":
            key, _, value = lines[i].partition(":")
            if value:
                fields[key.strip()] = value.strip()
            i += 1
        if i == len(lines) or "file" not in fields or "tests" not in fields:
            raise SystemExit(f"{source}: fault {name!r} needs file:, tests: and a <<< block")
        i += 1
        old, new, part = [], [], None
        part = old
        while i < len(lines) and lines[i] != ">>>":
            if lines[i] == "===" and part is old:
                part = new
            else:
                part.append(lines[i])
            i += 1
        if i == len(lines) or part is old:
            raise SystemExit(f"{source}: fault {name!r} needs === and >>>")
        i += 1
        plants.append(Plant(name, fields["file"], fields["tests"].split(), "\n".join(old), "\n".join(new)))
    return plants


class Journal:
    """The original bytes of the one file under change, kept on disk."""

    def __init__(self, build):
        self.path = os.path.join(build, "plant-journal.json")

    def restore(self, quiet=False):
        if not os.path.exists(self.path):
            return False
        with open(self.path) as f:
            entry = json.load(f)
        with open(entry["file"], "wb") as f:
            f.write(bytes.fromhex(entry["original"]))
        os.remove(self.path)
        if not quiet:
            print(f"restored {os.path.relpath(entry['file'], ROOT)}", file=sys.stderr)
        return True

    def keep(self, file, original):
        tmp = self.path + ".tmp"
        with open(tmp, "w") as f:
            json.dump({"file": file, "original": original.hex()}, f)
            f.flush()
            os.fsync(f.fileno())
        os.replace(tmp, self.path)


def run_quiet(cmd, env=None):
    return subprocess.run(cmd, cwd=ROOT, env=env, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, text=True).returncode


def failing_tests(build, tests):
    """Runs the tests by name; returns those that failed."""
    pattern = "^(" + "|".join(re.escape(t) for t in tests) + ")$"
    cmd = ["ctest", "--test-dir", build, "-R", pattern, "--timeout", "600", "-j", str(len(tests))]
    if USE_XVFB and shutil.which("xvfb-run") and not os.environ.get("DISPLAY"):
        cmd = ["xvfb-run", "-a", "-s", "-screen 0 1920x1200x24"] + cmd
    out = subprocess.run(cmd, cwd=ROOT, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True).stdout
    failed = re.findall(r"^\s*\d+ - (\S+) \(", out, re.M)
    ran = re.search(r"tests passed, (\d+) tests failed out of (\d+)", out)
    if ran is None or int(ran.group(2)) != len(tests):
        raise SystemExit(f"ctest did not run all of {' '.join(tests)}:\n{out}")
    return failed


def try_plant(plant, build, jobs, journal):
    path = os.path.join(ROOT, plant.path)
    try:
        with open(path, "rb") as f:
            original = f.read()
    except OSError as e:
        return f"not applied: {e.strerror}"
    text = original.decode("utf-8")
    count = text.count(plant.old)
    if count != 1:
        return "not applied: old text " + ("not found" if count == 0 else f"found {count} times")
    journal.keep(path, original)
    try:
        with open(path, "wb") as f:
            f.write(text.replace(plant.old, plant.new).encode("utf-8"))
        targets = []
        for t in plant.tests:
            targets += ["--target", t]
        if run_quiet(["cmake", "--build", build, "-j", str(jobs)] + targets) != 0:
            return "did not build"
        failed = failing_tests(build, plant.tests)
        return "caught by " + ", ".join(failed) if failed else "survived"
    finally:
        journal.restore(quiet=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("list", nargs="?")
    parser.add_argument("names", nargs="*")
    parser.add_argument("--build", default="build")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--restore", action="store_true")
    parser.add_argument("--root")
    parser.add_argument("--no-xvfb", action="store_true")
    args = parser.parse_args()
    global ROOT, USE_XVFB
    if args.root:
        ROOT = os.path.abspath(args.root)
    USE_XVFB = not args.no_xvfb
    build = os.path.join(ROOT, args.build)
    journal = Journal(build)

    # A signal becomes an exception, so the finally above puts the file back.
    def stop(signum, _frame):
        raise KeyboardInterrupt(f"signal {signum}")
    for s in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(s, stop)

    journal.restore()
    if args.restore:
        return 0
    if not args.list:
        parser.error("a list file is needed")
    if not os.path.isdir(build):
        raise SystemExit(f"no build folder {build}: configure it first (tools/test.sh does)")
    with open(args.list) as f:
        plants = parse(f.read(), args.list)
    if args.names:
        unknown = set(args.names) - {p.name for p in plants}
        if unknown:
            raise SystemExit("no such fault: " + " ".join(sorted(unknown)))
        plants = [p for p in plants if p.name in args.names]
    survived = 0
    for plant in plants:
        result = try_plant(plant, build, args.jobs, journal)
        survived += result == "survived"
        print(f"{plant.name} {result}", flush=True)
    # Rebuild what was built planted, so the build folder matches the sources again.
    targets = sorted({t for p in plants for t in p.tests})
    run_quiet(["cmake", "--build", build, "-j", str(args.jobs)] + [a for t in targets for a in ("--target", t)])
    return 1 if survived else 0


if __name__ == "__main__":
    sys.exit(main())
