#!/usr/bin/env python3
"""Start-up cost of the app next to the toolkit's floor.

Starts each program several times, measures the wall time from process start to the
first frame of the window and to the first frame of the sign-in page (the app prints
"vexo-first-frame window" / "vexo-first-frame page" on stdout when VEXO_REPORT_FIRST_FRAME
is set), reads the resident memory (VmRSS) at the page's first frame, and prints medians
and the app/floor ratios.

The app is started with no saved sign-in, so it ends on the sign-in page; its splash
stays at least 1000 ms by design, so "page" includes that wait and "window" does not.

Usage: run_startup.py [--runs N] [--build DIR] [--platform offscreen|xcb]
The backend settings must be in the environment (scripts/backend start prints them).
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time


def rss_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def one_run(cmd, env, timeout=30.0):
    start = time.monotonic()
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                            text=True)
    marks = {}
    try:
        deadline = start + timeout
        while "page" not in marks:
            line = proc.stdout.readline()
            if not line or time.monotonic() > deadline:
                raise RuntimeError(f"{cmd[0]} ended or stalled before its first page frame")
            if line.startswith("vexo-first-frame "):
                marks[line.split()[1]] = (time.monotonic() - start) * 1000.0
        marks["rss"] = rss_kb(proc.pid)
    finally:
        proc.kill()
        proc.wait()
    return marks


def measure(cmd, env, runs):
    results = [one_run(cmd, env) for _ in range(runs)]
    return {k: statistics.median(r[k] for r in results) for k in ("window", "page", "rss")}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--build", default=os.environ.get("VEXO_BUILD_DIR", "build"))
    parser.add_argument("--platform", default="offscreen")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, QT_QPA_PLATFORM=args.platform, QT_QUICK_BACKEND="software",
                   VEXO_REPORT_FIRST_FRAME="1", HOME=home, XDG_CONFIG_HOME=home + "/.config",
                   XDG_DATA_HOME=home + "/.local/share")
        app = measure([os.path.join(args.build, "src", "vexo-vivor")], env, args.runs)
        floor = measure([os.path.join(args.build, "bench", "startup", "vexo-startup-floor")],
                        env, args.runs)

    print(f"medians of {args.runs} runs, platform {args.platform}")
    print(f"{'':24}{'app':>12}{'floor':>12}{'ratio':>10}")
    rows = (("first frame (ms)", "window"), ("sign-in page frame (ms)", "page"),
            ("resident memory (MiB)", "rss"))
    for label, key in rows:
        a, f = app[key], floor[key]
        if key == "rss":
            a, f = a / 1024.0, f / 1024.0
        print(f"{label:24}{a:12.1f}{f:12.1f}{a / f:10.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
