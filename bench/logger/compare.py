#!/usr/bin/env python3
"""Runs bench_logger, which prints each of this project's timings against its peer's
(median ratio of the rounds, with the lowest and highest).

usage: compare.py [path/to/bench_logger] [--rounds=N] [extra benchmark flags...]
"""
import subprocess
import sys


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else "bench_logger"
    sys.exit(subprocess.run([binary, *sys.argv[2:]]).returncode)


if __name__ == "__main__":
    main()
