#!/usr/bin/python3
"""The browser's rows of tools/bench.sh: the game's page measured in
headless chromium beside the floor page (bench/web_floor.cpp).

    tools/web/bench-page.py BUILD_WEB_FOLDER [DESKTOP_ROWS]

- What the page transfers, compressed as a web server sends it (gzip): at
  most 6 MB.
- Load to the first frame: the best of several loads of each page, in
  rounds of random order, each in a fresh browser; the game's at most 1.5
  times the floor page's.
- Frames in the page over a minute on the main menu: 60 a second, and the
  99th percentile of |interval - 16.67 ms| within 2 ms of the desktop
  game's, read from the desktop's own row in DESKTOP_ROWS (the rows
  tools/bench.sh gathered before), or shown without a verdict.

Prints tab-separated ROW lines, as the other benchmark programs do.
"""

import gzip
import os
import random
import re
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from chromium import Browser, StaticServer  # noqa: E402

LIMIT_BYTES = 6_000_000
LOAD_RATIO = 1.5
LOADS = 5
PACING_SECONDS = 60
FRAME_MS = 1000 / 60
SPACING_MARGIN_MS = 2.0


def row(figure, measured, target, met):
    verdict = "-" if met is None else ("PASS" if met else "FAIL")
    print(f"ROW\t{figure}\t{measured}\t{target}\t{verdict}", flush=True)


def transferred(site):
    total = 0
    for name in ("index.html", "index.js", "index.wasm", "index.data"):
        with open(os.path.join(site, name), "rb") as file:
            total += len(gzip.compress(file.read(), compresslevel=9))
    return total


def first_frame(folder, condition, value):
    with StaticServer(folder) as server, Browser() as browser:
        browser.open(server.url("index.html"))
        return browser.wait_for(f"{condition} && {value}", timeout=120)


def desktop_p99(rows_file):
    if not rows_file or not os.path.exists(rows_file):
        return None
    with open(rows_file) as file:
        for line in file:
            fields = line.rstrip("\n").split("\t")
            if len(fields) >= 3 and fields[0] == "ROW" and fields[1].startswith("Frame spacing: p99") \
                    and fields[1].endswith("every interval"):
                found = re.match(r"([\d.]+) ms", fields[2])
                if found:
                    return float(found.group(1))
    return None


def main():
    out = sys.argv[1]
    site = os.path.join(out, "site")
    floor = os.path.join(out, "floor")
    size = transferred(site)
    row("Page: what it transfers, gzip-compressed (html, js, wasm, data)", f"{size / 1e6:.2f} MB", "<= 6 MB",
        size <= LIMIT_BYTES)

    loads = {"game": [], "floor": []}
    pages = {"game": (site, "window.corvanelPage", "corvanelPage.firstFrame"),
             "floor": (floor, "window.corvanelFloor", "corvanelFloor.firstFrame")}
    for _ in range(LOADS):
        for name in random.sample(list(pages), len(pages)):
            loads[name].append(first_frame(*pages[name]))
    best_game, best_floor = min(loads["game"]), min(loads["floor"])
    row("Page: load to the first frame, best of %d (floor page: %.0f ms)" % (LOADS, best_floor),
        f"{best_game:.0f} ms, {best_game / best_floor:.2f}x", f"<= {LOAD_RATIO}x floor",
        best_game <= LOAD_RATIO * best_floor)

    with StaticServer(site) as server, Browser() as browser:
        browser.open(server.url("index.html"))
        browser.wait_for("corvanelPage.frames >= 10", timeout=120)
        browser.key("Enter")  # the intro left: the main menu, with its music
        browser.wait_for("corvanelPage.frames >= 70", timeout=30)
        browser.evaluate("corvanelPage.frameTimes = []")
        time.sleep(PACING_SECONDS)
        times = browser.evaluate("corvanelPage.frameTimes")
    intervals = [b - a for a, b in zip(times, times[1:])]
    rate = len(intervals) / ((times[-1] - times[0]) / 1000) if len(times) > 1 else 0
    row(f"Page: frames a second on the main menu over {PACING_SECONDS} s", f"{rate:.1f}", ">= 59.5", rate >= 59.5)
    errors = sorted(abs(interval - FRAME_MS) for interval in intervals)
    p99 = errors[int(0.99 * (len(errors) - 1))] if errors else float("inf")
    desktop = desktop_p99(sys.argv[2] if len(sys.argv) > 2 else None)
    figure = "Page: frame spacing, p99 of |interval - 16.67 ms| on the main menu"
    if desktop is None:
        row(figure + " (no desktop figure to hold it to)", f"{p99:.2f} ms", "-", None)
    else:
        row(figure + f" (desktop: {desktop:.2f} ms)", f"{p99:.2f} ms", f"<= desktop + {SPACING_MARGIN_MS:.0f} ms",
            p99 <= desktop + SPACING_MARGIN_MS)
    if intervals:
        row("Page: median and largest frame interval", f"{statistics.median(intervals):.2f} ms, "
            f"{max(intervals):.2f} ms", "-", None)


if __name__ == "__main__":
    main()
