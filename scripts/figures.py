#!/usr/bin/env python3
"""Measures the start-up and memory figures of the Release build (build/foodtruck; build it with
scripts/play.sh or cmake first) and prints them with their goals:

- start-up: the wall time from starting the process to its first frame, headless (run) and in a
  window under Xvfb (drawn), as the median and the slowest of --runs launches on a fresh store
  each; the game says "first frame" on standard error then (--mark-first-frame);
- memory: the peak resident memory of one headless bot run over --days days from a fresh store
  (the bot stops early at what it cannot play yet, e.g. the first break-time offer; the days it
  played are printed).

Usage: scripts/figures.py [--binary PATH] [--runs N] [--days N] [--seed N]
Exits 1 when a goal is missed.
"""

import argparse
import json
import os
import pathlib
import resource
import selectors
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
GOAL_HEADLESS_S = 0.3
GOAL_WINDOW_S = 0.5
GOAL_PEAK_MB = 150
# A start that has not drawn its first frame by then is a failure, not a slow figure.
FIRST_FRAME_LIMIT_S = 30


def first_frame_seconds(command, env):
    """Seconds from spawning `command` until it says "first frame"; the process is then ended.
    A start that says nothing for FIRST_FRAME_LIMIT_S (a hang) fails too."""
    started = time.monotonic()
    process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, env=env)
    try:
        with selectors.DefaultSelector() as waiting:
            waiting.register(process.stderr, selectors.EVENT_READ)
            pending = b""
            while True:
                left = FIRST_FRAME_LIMIT_S - (time.monotonic() - started)
                if left <= 0 or not waiting.select(timeout=left):
                    raise RuntimeError(f"{' '.join(command)} drew no first frame within "
                                       f"{FIRST_FRAME_LIMIT_S} s")
                chunk = os.read(process.stderr.fileno(), 65536)
                if not chunk:
                    raise RuntimeError(f"{' '.join(command)} ended without a first frame")
                pending += chunk
                lines = pending.split(b"\n")
                pending = lines.pop()
                if any(line.strip() == b"first frame" for line in lines):
                    return time.monotonic() - started
    finally:
        process.kill()
        process.wait()


def startup(binary, runs, window):
    display = None
    env = dict(os.environ)
    if window:
        # One virtual display for every launch, so that its own start is not counted; it names
        # a free display number on the pipe once it is ready.
        read_end, write_end = os.pipe()
        display = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                    "1080x1920x24", "-nolisten", "tcp"], pass_fds=(write_end,),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as names:
            env["DISPLAY"] = ":" + names.readline().strip()
    try:
        seconds = []
        for _ in range(runs):
            with tempfile.TemporaryDirectory(prefix="foodtruck-figures-") as data:
                command = [str(binary), "--mark-first-frame", "--data-dir", data]
                command += ["--size", "540x960"] if window else ["--headless"]
                seconds.append(first_frame_seconds(command, env))
        return statistics.median(seconds), max(seconds)
    finally:
        if display:
            display.terminate()
            display.wait()


def peak_memory(binary, days, seed):
    """Peak resident memory in MB of a headless bot run, and the days it played."""
    with tempfile.TemporaryDirectory(prefix="foodtruck-figures-") as data:
        before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
        run = subprocess.run([str(binary), "--headless", "--bot", "--days", str(days), "--seed",
                              str(seed), "--data-dir", data], stdin=subprocess.DEVNULL,
                             capture_output=True, text=True, check=False)
        peak_kb = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
        if run.returncode != 0:
            raise RuntimeError(f"the bot run failed ({run.returncode}): {run.stderr[-400:]}")
        if peak_kb <= before:
            raise RuntimeError("the bot run's peak memory is hidden by an earlier child's")
    played = [json.loads(line) for line in run.stdout.splitlines() if line.startswith('{"day"')]
    stop = [line for line in run.stderr.splitlines() if "the bot stopped" in line]
    return peak_kb / 1024, played, stop


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=ROOT / "build" / "foodtruck", type=pathlib.Path)
    parser.add_argument("--runs", default=10, type=int)
    parser.add_argument("--days", default=32, type=int)
    parser.add_argument("--seed", default=1, type=int)
    args = parser.parse_args()
    if not args.binary.exists():
        sys.exit(f"figures: no {args.binary}; build the Release build first (scripts/play.sh)")
    if not shutil.which("Xvfb"):
        sys.exit("figures: Xvfb is needed for the window's start-up (scripts/deps.sh test)")

    missed = []
    # The memory first: the peak of the children counts every child waited for so far.
    peak_mb, played, stop = peak_memory(args.binary, args.days, args.seed)

    def report(name, value, goal, unit):
        verdict = "within" if value <= goal else "MISSES"
        print(f"{name}: {value:.3f} {unit} ({verdict} the goal of {goal} {unit})")
        if value > goal:
            missed.append(name)

    for window, goal in ((False, GOAL_HEADLESS_S), (True, GOAL_WINDOW_S)):
        median, slowest = startup(args.binary, args.runs, window)
        where = "in a window under Xvfb" if window else "headless"
        report(f"first frame {where}, median of {args.runs}", median, goal, "s")
        print(f"  slowest of {args.runs}: {slowest:.3f} s")
    cleared = sum(1 for day in played if day["outcome"] != 2)
    indices = len({day["day"] for day in played})
    report(f"peak resident memory over {len(played)} bot days of {args.days} asked ({cleared} "
           f"paid out, {indices} day indices)", peak_mb, GOAL_PEAK_MB, "MB")
    for line in stop:
        print(f"  {line}")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
