#!/usr/bin/env python3
"""Whole-process cost of `quorvane --compose FORM DATA` against `cat FORM DATA`.

Runs the two in turn (pairs, so that a change in the machine's load falls on both),
each with its output thrown away, and reports per process the CPU (user and system,
from wait4) and the wall time, then the median and the least of the pair ratios.

    bench/compose_against_cat.py build/quorvane [pairs]
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

FORM = (
    "[Script]\nFormTitle=Desk Move\nPageBitmap=page.png\nTitleBitmap=title.png\nTotalPages=2\n"
    "Alias=facilities@example.com\nI1=Welcome.\nI2=Who are you?\nF2FIELD=EDITS, Contact\nF2SWITCH=1\n"
    "F2LABELS=*Name\n"
)
DATA = "[Page 2]\r\nPage2.33=Ada\r\n[Email Section 2]\r\nSection=Contact\r\nItem33=Name: Ada\r\n"


def run(argv):
    """CPU and wall seconds of one process."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    start = time.perf_counter()
    child = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{argv[0]} failed")
    return usage.ru_utime + usage.ru_stime, wall


def main():
    program = os.path.abspath(sys.argv[1])
    pairs = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    with tempfile.TemporaryDirectory() as folder:
        form, data = os.path.join(folder, "desk.qvm"), os.path.join(folder, "entries.qvd")
        with open(form, "w") as f:
            f.write(FORM)
        with open(data, "w", newline="") as f:
            f.write(DATA)
        for _ in range(3):  # the files and both programs in the page cache
            run([program, "--compose", form, data])
            run(["cat", form, data])
        composed, catted = [], []
        for _ in range(pairs):
            composed.append(run([program, "--compose", form, data]))
            catted.append(run(["cat", form, data]))
    for what, index in (("CPU", 0), ("wall", 1)):
        mine = [c[index] * 1000 for c in composed]
        cats = [c[index] * 1000 for c in catted]
        ratios = [a / b for a, b in zip(mine, cats) if b > 0]
        print(
            f"{what}: --compose median {statistics.median(mine):.2f} ms (least {min(mine):.2f}), "
            f"cat median {statistics.median(cats):.2f} ms (least {min(cats):.2f}); "
            f"pair ratio median {statistics.median(ratios):.2f}, least {min(ratios):.2f}"
        )


if __name__ == "__main__":
    main()
