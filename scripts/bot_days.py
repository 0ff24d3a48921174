#!/usr/bin/env python3
"""Lets the bot play every day index once, each from a fresh store holding that day.

For each day index 0..31 it writes a store with that "DayNum", the theme of that day and a
"MiniGameCnt" that leaves no break pending, runs
    foodtruck --headless --bot --days 1 --seed SEED --data-dir <that store's folder>
and prints one table line per day: the outcome (0 full clear), served / target, the takings and
the game seconds, then the wall time of all runs. Exits 1 when a day is not a full clear.

Usage: scripts/bot_days.py [--binary build/foodtruck] [--seed 1] [--days 0-31]
"""

import argparse
import json
import subprocess
import sys
import tempfile
import time
import zlib
from pathlib import Path


def theme_of(day):
    return (day // 4) % 4


# (day index, "MiniGameCnt") pairs at which the start view offers the break instead of START
# (the controls' pending-break table).
PENDING_BREAKS = {
    (2, 0), (6, 1), (10, 2), (14, 3), (18, 4), (18, 8), (18, 12), (18, 0), (22, 5), (22, 9),
    (22, 13), (22, 1), (26, 6), (26, 10), (26, 14), (26, 2), (30, 7), (30, 11), (30, 15), (30, 3),
}


def no_break_slot(day):
    return next(slot for slot in range(16) if (day, slot) not in PENDING_BREAKS)


def store_bytes(values):
    body = "".join(
        f"i {len(k)}:{k} {len(str(v))}:{v}\n" for k, v in sorted(values.items())
    ).encode()
    head = f"foodtruck-store 1\n{len(body)} {zlib.crc32(body):08x}\n".encode()
    return head + body


def day_range(text):
    first, _, last = text.partition("-")
    return range(int(first), int(last or first) + 1)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", default="build/foodtruck")
    parser.add_argument("--seed", default="1")
    parser.add_argument("--days", default="0-31", type=day_range)
    args = parser.parse_args()
    failed = []
    start = time.monotonic()
    print(f"{'day':>3} {'outcome':>7} {'served':>7} {'takings':>8} {'seconds':>8}")
    for day in args.days:
        with tempfile.TemporaryDirectory() as folder:
            store = {
                "DayNum": day,
                "FBDayNum": day + 1,
                "ThemeNum": theme_of(day),
                "MiniGameCnt": no_break_slot(day),
            }
            Path(folder, "store.dat").write_bytes(store_bytes(store))
            run = subprocess.run(
                [args.binary, "--headless", "--bot", "--days", "1", "--seed", args.seed,
                 "--data-dir", folder],
                capture_output=True, text=True, timeout=600)
        line = next((l for l in run.stdout.splitlines() if l.startswith("{")), None)
        if not line:
            failed.append(day)
            print(f"{day:>3} no day line (exit {run.returncode}): "
                  f"{(run.stdout + run.stderr).strip()[-200:]}")
            continue
        result = json.loads(line)
        if result.get("outcome") != 0:
            failed.append(day)
        print(f"{day:>3} {result.get('outcome'):>7} "
              f"{str(result.get('served')) + ' / ' + str(result.get('target')):>7} "
              f"{result.get('dayMoney'):>8} {result.get('seconds'):>8}")
    print(f"wall time {time.monotonic() - start:.1f} s; not full clears: {failed or 'none'}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
