"""run.py BUILD_FOLDER [--large] [NAME...]: measures Norvex against its targets, and fails when one is missed.

It runs the functions marked @benchmark and the programs built from bench/*_bench.cpp: all, or those named.
With --large they also measure the long cases: a million ledger records, and queries over 800,000 rows.
"""
import functools
import os
import subprocess
import sys
import time
from pathlib import Path
from typing import NamedTuple

LEDGER = [sys.executable, "-B", Path(__file__).with_name("ledger.py")]
benchmarks = {}
missed = []
large = False  # set by --large


class Cost(NamedTuple):
    seconds: float
    megabytes: float


def benchmark(function):
    benchmarks[function.__name__] = function


def run_once(command):
    start = time.perf_counter()
    process = subprocess.Popen([str(word) for word in command], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit(f"{' '.join(process.args)}: exit status {process.returncode}")
    return Cost(time.perf_counter() - start, usage.ru_maxrss / 1024)


def measure(title, command, runs=5):
    """Prints and returns the best time, which other work on the machine disturbs least, and the peak memory."""
    costs = [run_once(command) for _ in range(runs)]
    cost = Cost(min(cost.seconds for cost in costs), max(cost.megabytes for cost in costs))
    print(f"  {title:<52}{cost.seconds:9.3f} s {cost.megabytes:7.1f} MB", flush=True)
    return cost


def target(title, value, at_least=None, at_most=None):
    met, limit = (value >= at_least, f"at least {at_least}") if at_least else (value <= at_most, f"at most {at_most}")
    print(f"  {title:<52}{value:9.1f}   {'met' if met else 'MISSED'}: {limit}", flush=True)
    if not met:
        missed.append(title)


@functools.cache
def ledger(records):
    """The path of a ledger report over that many records."""
    folder = build / "bench" / f"ledger-{records}"
    subprocess.run([*LEDGER, "make", folder, str(records)], check=True)
    return folder / "ledger.frx"


@functools.cache
def peer(records, runs):
    return measure(f"ReportLab, {records:,} records",
                   [*LEDGER, "peer", ledger(records).with_name("peer.pdf"), records], runs)


def office_targets(format_name):
    def ours(records, runs=5):
        report = ledger(records)
        return measure(f"{format_name}, {records:,} records",
                       [build / "bin/example-convert", format_name, report, report.parent], runs)

    small, medium = ours(1_000), ours(10_000)
    target(f"{format_name}, % of ReportLab's time for 100,000", 100 * medium.seconds / peer(100_000, 2).seconds,
           at_most=50)
    target(f"{format_name}, megabytes", medium.megabytes, at_most=300)
    target(f"{format_name}, times as long for 10 x the records", medium.seconds / small.seconds, at_most=11)
    if large:
        # Each page goes into the file as the next begins, so memory must not grow with the pages.
        hundred_thousand, million = ours(100_000, 3), ours(1_000_000, 2)
        target(f"{format_name}, megabytes at 1,000,000 records", million.megabytes, at_most=150)
        target(f"{format_name}, memory at 1,000,000 over 100,000", million.megabytes / hundred_thousand.megabytes,
               at_most=1.5)
        ratio = million.seconds / hundred_thousand.seconds
        print(f"  {f'{format_name}, time at 1,000,000 over 100,000':<52}{ratio:9.1f}   shown, not judged", flush=True)


@benchmark
def pdf():
    def ours(records, runs):
        return measure(f"pdfbatch, {records:,} records", [build / "bin/pdfbatch", ledger(records), "ledger", "true"],
                       runs)

    small, medium, large = ours(40, 20), ours(10_000, 5), ours(100_000, 5)
    small_peer, large_peer = peer(40, 10), peer(100_000, 2)
    target("times as fast as ReportLab, 40 records", small_peer.seconds / small.seconds, at_least=3)
    target("times as fast as ReportLab, 100,000 records", large_peer.seconds / large.seconds, at_least=10)
    target("megabytes at 100,000 records", large.megabytes, at_most=64)
    target("times as long for ten times the records", large.seconds / medium.seconds, at_most=11)


@benchmark
def word():
    for format_name in "word", "rtf", "word-html":
        office_targets(format_name)


@benchmark
def excel():
    for layout in "excel", "excel-plain", "excel-full":
        office_targets(layout)


@benchmark
def preview():
    """A window that shows a whole page, on a virtual screen. Each figure is the best of five runs."""
    def run():
        start = time.monotonic()
        done = subprocess.run([build / "bench/bin/preview_timing", ledger(100_000)], check=True, capture_output=True,
                              env=os.environ | {"DISPLAY": f":{display}", "QT_QPA_PLATFORM": "xcb"})
        first_page, laid_out, slowest_turn, megabytes = map(float, done.stdout.split())
        return first_page - start, laid_out - start, slowest_turn, megabytes

    batch = measure("pdfbatch, 100,000 records", [build / "bin/pdfbatch", ledger(100_000), "ledger", "true"])
    with subprocess.Popen(["Xvfb", "-displayfd", "1", "-noreset", "-screen", "0", "1920x1200x24"],
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL) as server:
        try:
            display = int(server.stdout.readline())
            first_page, laid_out, slowest_turn, megabytes = map(min, zip(*(run() for _ in range(5))))
        finally:
            server.terminate()
    target("milliseconds until page 1 is on the screen", first_page * 1000, at_most=500)
    target("milliseconds for the slowest page turn", slowest_turn * 1000, at_most=30)
    target("times as long as pdfbatch for the whole layout", laid_out / batch.seconds, at_most=3)
    target("megabytes at 100,000 records", megabytes, at_most=300)


@benchmark
def printing():
    """From the preview's Ok to the finished job, which no printer receives."""
    done = subprocess.run([build / "bench/bin/print_timing", ledger(30_000), "50", "500"], check=True,
                          stdout=subprocess.PIPE, env=os.environ | {"QT_QPA_PLATFORM": "offscreen"})
    few, many = map(float, done.stdout.split())
    for pages, seconds in (50, few), (500, many):
        print(f"  {f'printing {pages} pages':<52}{seconds:9.3f} s")
    target("times as long for ten times the pages", many / few, at_most=11)


@benchmark
def office_printing():
    """Word and Excel outputs of about 200 pages, printed: from the start of the run to the finished job, which no
    printer receives."""
    report = ledger(10_000)
    done = subprocess.run([build / "bench/bin/office_print_timing", report, report.parent], check=True,
                          stdout=subprocess.PIPE, text=True)
    for line in done.stdout.splitlines():
        name, seconds = line.split()
        info = subprocess.run(["pdfinfo", report.parent / f"{name}.pdf"], check=True, capture_output=True, text=True)
        pages = next(int(row.split()[1]) for row in info.stdout.splitlines() if row.startswith("Pages:"))
        print(f"  {f'{name}, {pages} pages printed':<52}{float(seconds):9.3f} s")
        target(f"{name}, seconds to print {pages} pages", float(seconds), at_most=60)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = Path(sys.argv[1]).resolve()
    large = "--large" in sys.argv[2:]
    for source in sorted(Path(__file__).parent.glob("*_bench.cpp")):
        benchmarks[source.stem] = functools.partial(subprocess.run, build / "bench/bin" / source.stem, check=True)
    for name in [word for word in sys.argv[2:] if word != "--large"] or benchmarks:
        print(f"\n{name}", flush=True)
        benchmarks[name]()
    if missed:
        sys.exit(f"\nMissed: {'; '.join(missed)}")
