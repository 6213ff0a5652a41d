#!/usr/bin/env python3
"""Start-up of the whole program: from starting `lumbrastel --headless` to its first drawn home
frame, each run on a fresh writable folder. Prints min/median/max of that wall time, of the
process's CPU time (user and system, all threads, to its exit right after that frame: steadier
than wall time on a busy machine) and of its peak resident memory.

    bench/process_startup.py [--runs N] [BINARY ...]

Several binaries (before and after a change) are run in turn, so that they share the
machine's slow and quick moments; run from the repository root."""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

MARK = b"home: first frame drawn"


def run_once(binary):
    with tempfile.TemporaryDirectory(prefix="lumbrastel-startup-") as folder:
        env = dict(os.environ, LUMBRASTEL_DATA_DIR=folder, LUMBRASTEL_EXIT_AFTER_HOME="1")
        start = time.monotonic()
        child = subprocess.Popen([binary, "--headless"], env=env, stdout=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL)
        seconds = None
        for line in child.stdout:
            if MARK in line:
                seconds = time.monotonic() - start
                break
        child.stdout.close()
        _, status, usage = os.wait4(child.pid, 0)
        child.returncode = os.waitstatus_to_exitcode(status)
        if seconds is None:
            sys.exit(f"{binary} ended (code {child.returncode}) without drawing the home scene")
        return seconds, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("binaries", nargs="*", default=["build/lumbrastel"])
    args = parser.parse_args()
    runs = {b: [] for b in args.binaries}
    for _ in range(args.runs):
        for binary in args.binaries:
            runs[binary].append(run_once(binary))

    def spread(values, digits):
        return " / ".join(f"{v:.{digits}f}" for v in (min(values), statistics.median(values), max(values)))

    for binary, results in runs.items():
        wall, cpu, memory = zip(*results)
        print(f"{binary}: {len(results)} runs (min / median / max): first home frame {spread(wall, 3)} s, "
              f"CPU {spread(cpu, 3)} s, peak RSS {spread(memory, 0)} MB")


if __name__ == "__main__":
    main()
