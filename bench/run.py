"""run.py BUILD_FOLDER [--large] [NAME...]: measures Norvex against its targets, and fails when one is missed.

It runs the functions marked @benchmark and the programs built from bench/*_bench.cpp: all, or those named.
With --large they also measure the long cases: a million ledger records, queries over 800,000 orders, and a
million rows grouped.
"""
import functools
import json
import os
import re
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

    small, medium, hundred_thousand = ours(40, 20), ours(10_000, 5), ours(100_000, 5)
    small_peer, hundred_thousand_peer = peer(40, 10), peer(100_000, 2)
    target("times as fast as ReportLab, 40 records", small_peer.seconds / small.seconds, at_least=3)
    target("times as fast as ReportLab, 100,000 records", hundred_thousand_peer.seconds / hundred_thousand.seconds,
           at_least=15)
    target("megabytes at 100,000 records", hundred_thousand.megabytes, at_most=64)
    target("times as long for ten times the records", hundred_thousand.seconds / medium.seconds, at_most=11)
    if not large:
        return
    million, million_peer = ours(1_000_000, 3), peer(1_000_000, 1)
    target("times as fast as ReportLab, 1,000,000 records", million_peer.seconds / million.seconds, at_least=15)
    target("megabytes at 1,000,000 records", million.megabytes, at_most=40)
    print(f"  {'times as long as for 100,000 records':<52}{million.seconds / hundred_thousand.seconds:9.1f}")
    target("times the memory at 100,000 records", million.megabytes / hundred_thousand.megabytes, at_most=1.5)


@benchmark
def word():
    for format_name in "word", "rtf", "word-html":
        office_targets(format_name)


@benchmark
def excel():
    for layout in "excel", "excel-plain", "excel-full":
        office_targets(layout)


class Preview(NamedTuple):
    first_page: float  # seconds from the start
    laid_out: float
    slowest_turn: float
    megabytes: float
    pages: int
    find: float  # seconds of a search through every page that finds nothing


@benchmark
def preview():
    """A window that shows a whole page, on a virtual screen. Each figure is the best of the runs, the memory the
    most that one took."""
    def run(records):
        start = time.monotonic()
        done = subprocess.run([build / "bench/bin/preview_timing", ledger(records)], check=True, capture_output=True,
                              env=os.environ | {"DISPLAY": f":{display}", "QT_QPA_PLATFORM": "xcb"})
        first_page, laid_out, slowest_turn, megabytes, pages, find = done.stdout.split()
        return Preview(float(first_page) - start, float(laid_out) - start, float(slowest_turn), float(megabytes),
                       int(pages), float(find))

    def best(records, runs):
        results = [run(records) for _ in range(runs)]
        figures = Preview(*map(min, zip(*results)))._replace(megabytes=max(result.megabytes for result in results))
        print(f"  {f'preview, {records:,} records, {figures.pages:,} pages':<52}{figures.laid_out:9.3f} s "
              f"{figures.megabytes:7.1f} MB", flush=True)
        print(f"  {'milliseconds of a search through every page':<52}{figures.find * 1000:9.1f}", flush=True)
        return figures

    batch = measure("pdfbatch, 100,000 records", [build / "bin/pdfbatch", ledger(100_000), "ledger", "true"])
    with subprocess.Popen(["Xvfb", "-displayfd", "1", "-noreset", "-screen", "0", "1920x1200x24"],
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL) as server:
        try:
            display = int(server.stdout.readline())
            small = best(100_000, 5)
            big = best(1_000_000, 2) if large else None
        finally:
            server.terminate()
    target("milliseconds until page 1 is on the screen", small.first_page * 1000, at_most=500)
    target("milliseconds for the slowest page turn", small.slowest_turn * 1000, at_most=30)
    target("times as long as pdfbatch for the whole layout", small.laid_out / batch.seconds, at_most=3)
    target("megabytes at 100,000 records", small.megabytes, at_most=300)
    if big:
        target("milliseconds until page 1 is on the screen, 1,000,000", big.first_page * 1000, at_most=500)
        target("milliseconds for the slowest page turn, 1,000,000", big.slowest_turn * 1000, at_most=30)
        target("KB a page from 100,000 to 1,000,000 records",
               (big.megabytes - small.megabytes) * 1024 / (big.pages - small.pages), at_most=20)
        target("times as long for 10 x the records", big.laid_out / small.laid_out, at_most=11)
        print(f"  {'times the memory for 10 x the records':<52}{big.megabytes / small.megabytes:9.1f}", flush=True)
        print(f"  {'times as long to search 10 x the records':<52}{big.find / small.find:9.1f}", flush=True)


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


def query_costs(runs=5):
    """By (case, its arguments' values), the best time and the peak memory of each case of query_bench: the case
    is the function's name, such as InNorvex or WholeGroupsInSqlite.

    Each run of the program measures every case once, so that the runs of all cases share the moments when other
    work slows the machine down."""
    costs = {}
    for _ in range(runs):
        done = subprocess.run([build / "bench/bin/query_bench", "--benchmark_format=json"], check=True,
                              capture_output=True, text=True,
                              env=os.environ | {"NORVEX_BENCH_LARGE": "1" if large else "0"})
        for case in json.loads(done.stdout)["benchmarks"]:
            program, *words = case["run_name"].split("/")
            values = tuple(int(re.fullmatch(r"\w+:(\d+)", word).group(1)) for word in words if ":" in word)
            old = costs.get((program, *values), Cost(float("inf"), 0))
            costs[program, *values] = Cost(min(old.seconds, case["real_time"] / 1000), max(old.megabytes, case["MB"]))
    return costs


def join_costs(costs):
    """The join cases, as they are shown."""
    for grouped, text in sorted({key[1:3] for key in costs if key[0] == "InNorvex"}):
        query = f"{'grouped' if grouped else 'join'} by {'code' if text else 'number'}"
        sizes = sorted({key[3] for key in costs if key[:3] == ("InNorvex", grouped, text)})
        cost = {(orders, program): costs[f"In{program}", grouped, text, orders] for orders in sizes
                for program in ("Norvex", "Sqlite")}
        for program in "Norvex", "Sqlite":
            first = cost[sizes[0], program]
            for orders in sizes:
                seconds, megabytes = cost[orders, program]
                title = f"{query}, {program.replace('Sqlite', 'sqlite3')}, {orders:,} orders"
                growth = f"  {seconds / first.seconds:5.1f} x time {megabytes / first.megabytes:5.1f} x memory"
                print(f"  {title:<52}{seconds:9.3f} s {megabytes:7.1f} MB{growth if orders != sizes[0] else ''}")
        for orders in sizes:
            title = f"{query}, {orders:,}: % of sqlite3's time"
            percent = 100 * cost[orders, "Norvex"].seconds / cost[orders, "Sqlite"].seconds
            if orders == sizes[-1] != sizes[0]:
                target(title, percent, at_most=100)
            else:
                print(f"  {title:<52}{percent:9.1f}", flush=True)
        if len(sizes) > 1:
            def growth(program):
                return cost[sizes[-1], program].seconds / cost[sizes[0], program].seconds
            target(f"{query}, times as long for {sizes[-1] // sizes[0]} x the orders", growth("Norvex"),
                   at_most=round(growth("Sqlite"), 1))


def group_costs(costs):
    """The cases of a group for every row: each program's query alone and its whole process, which Norvex must
    take no longer than sqlite3 at every size; and the whole process's peak memory."""
    for text in sorted({key[1] for key in costs if key[0] == "GroupsInNorvex"}):
        query = f"groups by {'text' if text else 'number'}"
        for rows in sorted({key[2] for key in costs if key[:2] == ("GroupsInNorvex", text)}):
            for program in "Norvex", "Sqlite":
                alone, whole = costs[f"GroupsIn{program}", text, rows], costs[f"WholeGroupsIn{program}", text, rows]
                title = f"{query}, {program.replace('Sqlite', 'sqlite3')}, {rows:,} rows"
                print(f"  {title:<52}{alone.seconds:9.3f} s, whole run {whole.seconds:6.3f} s "
                      f"{whole.megabytes:7.1f} MB")
            for kind in "", "Whole":
                percent = 100 * costs[f"{kind}GroupsInNorvex", text, rows].seconds / costs[
                    f"{kind}GroupsInSqlite", text, rows].seconds
                target(f"{query}, {rows:,}, {'whole run' if kind else 'query'}: % of sqlite3", percent, at_most=100)
            if rows >= 1_000_000:
                target(f"{query}, {rows:,}: megabytes", costs["WholeGroupsInNorvex", text, rows].megabytes,
                       at_most=200)


@benchmark
def query_bench():
    """The join of orders with their customers alone, and grouped and ordered as a report would want it, on the
    customer's number and on its code; and a table grouped by a number and by a text with a group for each row;
    in Norvex and in sqlite3 side by side. Each time is the best of five."""
    costs = query_costs()
    join_costs(costs)
    group_costs(costs)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = Path(sys.argv[1]).resolve()
    large = "--large" in sys.argv[2:]
    for source in sorted(Path(__file__).parent.glob("*_bench.cpp")):
        benchmarks.setdefault(source.stem, functools.partial(subprocess.run, build / "bench/bin" / source.stem, check=True))
    for name in [word for word in sys.argv[2:] if word != "--large"] or benchmarks:
        print(f"\n{name}", flush=True)
        benchmarks[name]()
    if missed:
        sys.exit(f"\nMissed: {'; '.join(missed)}")
