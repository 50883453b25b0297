#!/usr/bin/env python3
"""Runs bench_logger and prints each of this project's timings against its peer's.

usage: compare.py [path/to/bench_logger] [extra benchmark flags...]
"""
import json
import subprocess
import sys

PAIRS = [
    ("BM_Logger_NoOutputAccepts", "BM_Spdlog_NoOutputAccepts"),
    ("BM_Logger_OneNullOutput", "BM_Spdlog_OneNullOutput"),
    ("BM_Logger_FourNullOutputs", "BM_Spdlog_FourNullOutputs"),
    ("BM_Format_ThreeItems", "BM_Snprintf_ThreeItems"),
]


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else "bench_logger"
    out = subprocess.run([binary, "--benchmark_format=json", *sys.argv[2:]],
                         check=True, capture_output=True, text=True).stdout
    times = {b["name"]: b["cpu_time"] for b in json.loads(out)["benchmarks"]}
    print(f"{'case':<28}{'ours ns':>10}{'peer ns':>10}{'ratio':>8}")
    for ours, peer in PAIRS:
        case = ours.split("_", 2)[2]
        print(f"{case:<28}{times[ours]:>10.1f}{times[peer]:>10.1f}{times[ours] / times[peer]:>8.2f}")


if __name__ == "__main__":
    main()
