#!/usr/bin/env python3
"""The monkey's soak: `foodtruck --monkey DAYS --seed S` for each seed, on the sanitizer build
(build-test/foodtruck; scripts/test.sh builds it), several at a time, and one summary line per
seed: the days played, the wall time, the game's last day index and money, and the rule that
broke (exit 4), a sanitizer report, or a monkey that got stuck. Each run's output is kept in
--out (standard output as SEED.out, standard error as SEED.err).

Usage: scripts/soak.py [--days 100] [--seeds 1-10] [--jobs 4] [--binary PATH] [--out DIR]
Exits 1 when any seed did not play its days cleanly.
"""

import argparse
import concurrent.futures
import json
import os
import pathlib
import subprocess
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent


def seeds_of(text):
    first, _, last = text.partition("-")
    return list(range(int(first), int(last or first) + 1))


def run(binary, days, seed, out):
    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1")
    env.setdefault("LSAN_OPTIONS", f"suppressions={ROOT / 'scripts' / 'lsan.supp'}")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    started = time.monotonic()
    with open(out / f"{seed}.out", "w") as stdout, open(out / f"{seed}.err", "w") as stderr:
        code = subprocess.call([str(binary), "--monkey", str(days), "--seed", str(seed)],
                               stdout=stdout, stderr=stderr, env=env)
    seconds = time.monotonic() - started
    lines = (out / f"{seed}.out").read_text().splitlines()
    summary, played = {}, [json.loads(l) for l in lines if l.startswith('{"day"')]
    for line in lines:
        if line.startswith('{"days"'):
            summary = json.loads(line)
    last = next((d for d in reversed(played) if "dayNum" in d), {})
    problem = summary.get("broken")
    errors = (out / f"{seed}.err").read_text()
    if not problem and code != 0:
        marks = [l for l in errors.splitlines()
                 if "Sanitizer" in l or "runtime error" in l or l.startswith("foodtruck:")]
        problem = marks[0] if marks else f"exit code {code}"
    return {"seed": seed, "days": summary.get("days", len(played)), "seconds": round(seconds, 1),
            "frames": summary.get("frames"), "lastDayNum": last.get("dayNum"),
            "money": played[-1]["money"] if played else None, "exit": code, "problem": problem}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--days", type=int, default=100)
    parser.add_argument("--seeds", default="1-10")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--binary", default=str(ROOT / "build-test" / "foodtruck"))
    parser.add_argument("--out", default=str(ROOT / "build-test" / "soak"))
    args = parser.parse_args()
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    started = time.monotonic()
    clean = True
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        futures = [pool.submit(run, args.binary, args.days, s, out) for s in seeds_of(args.seeds)]
        for future in concurrent.futures.as_completed(futures):
            result = future.result()
            clean = clean and result["exit"] == 0 and result["days"] == args.days
            print(json.dumps(result), flush=True)
    print(json.dumps({"seeds": args.seeds, "daysEach": args.days, "jobs": args.jobs,
                      "wallSeconds": round(time.monotonic() - started, 1),
                      "load": os.getloadavg()[0], "clean": clean}), flush=True)
    return 0 if clean else 1


if __name__ == "__main__":
    sys.exit(main())
