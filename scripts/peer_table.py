#!/usr/bin/env python3
"""Runs every benchmark named in the peer rows in one process and prints one table of ratios.

Rows live in bench/peers/*.tsv, one file per area, so that areas add rows without touching each
other. A row is one line of four TAB-separated fields (lines starting with # and blank lines are
skipped):

    work    ours    peer    goal    [cause]

work  what the user waits for, with its size, as the table shows it;
ours  the exact Google Benchmark name of our run (as --benchmark_list_tests prints it);
peer  the exact name of the peer's run in the same binary;
goal  time<=X: our real time per iteration is at most X times the peer's;
      rate>=X: our bytes (or items) per second are at least X times the peer's; both runs must set
               the same kind of counter (SetBytesProcessed or SetItemsProcessed);
      ms<=X:   our real time per iteration is at most X milliseconds, a budget with no peer to run
               (the peer field is then "-").
      counter:NAME<=X: a counter the run sets itself (peak memory it added, say, or a ratio it
               measured against a peer inside the same run): our NAME is at most X, or with a peer
               at most X times the peer's NAME.
cause (optional) why the row is known to miss its goal where it does, printed under the table
      when the row misses; a miss without one is printed as of no known cause.

Arguments after the binary go to Google Benchmark; without --benchmark_repetitions each run is
repeated three times. Each side prints its median and its minimum over the repetitions; the ratio
and the verdict use the minimum of each side (the highest rate), the run least disturbed by other
work on a busy machine; a counter row prints the counter's median and minimum and judges the
median, since a counter is often a ratio measured inside one repetition, whose minimum is the
repetition whose peer was disturbed most. The rows run one after another, each in its own process with the runs no
earlier row made, and each prints the one-minute load average taken as its runs began. A run whose
name says process_time measured the CPU time of the whole process: its cell shows the cores it kept
busy, CPU time over wall time. A run's own counters (the dabs a stroke laid, say) are printed beside
its time. The table opens with the instruction set the kernels ran (the binary's kernel_isa context),
which the environment variable REDUD_ISA (scalar, avx2 or avx512) chooses up to what the processor has.
"""
import glob
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile

UNIT_SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
GOAL = re.compile(r"^(time)<=([0-9.]+)$|^(rate)>=([0-9.]+)$|^(ms)<=([0-9.]+)$|^(counter):([A-Za-z_]+)<=([0-9.]+)$")
NO_PEER = "-"
# The fields Google Benchmark writes for every run; any other number of a run is one of its own
# counters.
STANDARD_FIELDS = {"name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
                   "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit",
                   "bytes_per_second", "items_per_second", "label", "error_occurred", "error_message",
                   "aggregate_name", "aggregate_unit", "big_o", "rms"}


def read_rows(folder):
    rows = []
    for path in sorted(glob.glob(os.path.join(folder, "*.tsv"))):
        with open(path, encoding="utf-8") as handle:
            for number, line in enumerate(handle, 1):
                line = line.rstrip("\n")
                if not line.strip() or line.startswith("#"):
                    continue
                fields = line.split("\t")
                if len(fields) not in (4, 5) or not GOAL.match(fields[3]):
                    sys.exit(f"{path}:{number}: want work, ours, peer, a goal (time<=X, rate>=X, ms<=X or "
                             "counter:NAME<=X) and an optional cause")
                match = GOAL.match(fields[3])
                kind = match.group(1) or match.group(3) or match.group(5) or match.group(7)
                bound = float(match.group(2) or match.group(4) or match.group(6) or match.group(9))
                if kind != "counter" and (kind == "ms") != (fields[2] == NO_PEER):
                    sys.exit(f"{path}:{number}: a budget (ms<=X) and only a budget has no peer ({NO_PEER})")
                rows.append({"work": fields[0], "ours": fields[1], "peer": fields[2], "kind": kind, "bound": bound,
                             "counter": match.group(8), "cause": fields[4] if len(fields) == 5 else ""})
    return rows


DEFAULT_REPETITIONS = "--benchmark_repetitions=3"


def run_benchmarks(binary, names, extra):
    pattern = "^(" + "|".join(re.escape(name) for name in sorted(names)) + ")$"
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as out:
        path = out.name
    try:
        if not any(arg.startswith("--benchmark_repetitions") for arg in extra):
            extra = extra + [DEFAULT_REPETITIONS]
        command = [binary, "--benchmark_filter=" + pattern, "--benchmark_out=" + path,
                   "--benchmark_out_format=json"] + extra
        subprocess.run(command, check=True, stdout=sys.stderr)
        with open(path, encoding="utf-8") as handle:
            return json.load(handle)
    finally:
        os.unlink(path)


def measures(report):
    """The median and the minimum real time per iteration (s), the rates, the cores a process-time
    run kept busy, and the run's own counters, of each benchmark run."""
    seen = {}
    for run in report.get("benchmarks", []):
        if run.get("run_type", "iteration") != "iteration" or "error_occurred" in run:
            continue
        name = run.get("run_name", run["name"])
        entry = seen.setdefault(name, {"time": [], "bytes": [], "items": [], "cores": [], "counters": {}})
        unit = UNIT_SECONDS[run.get("time_unit", "ns")]
        entry["time"].append(run["real_time"] * unit)
        if "process_time" in name and run["real_time"] > 0:
            entry["cores"].append(run["cpu_time"] / run["real_time"])
        for key, field in (("bytes", "bytes_per_second"), ("items", "items_per_second")):
            if field in run:
                entry[key].append(run[field])
        for key, value in run.items():
            if key not in STANDARD_FIELDS and isinstance(value, (int, float)):
                entry["counters"].setdefault(key, []).append(value)
    found = {}
    for name, entry in seen.items():
        found[name] = {
            "time": min(entry["time"]),
            "median": statistics.median(entry["time"]),
            "bytes": max(entry["bytes"]) if entry["bytes"] else None,
            "items": max(entry["items"]) if entry["items"] else None,
            "bytes_median": statistics.median(entry["bytes"]) if entry["bytes"] else None,
            "items_median": statistics.median(entry["items"]) if entry["items"] else None,
            "cores": statistics.median(entry["cores"]) if entry["cores"] else None,
            "counters": {key: min(values) for key, values in entry["counters"].items()},
            "counter_medians": {key: statistics.median(values) for key, values in entry["counters"].items()},
        }
    return found


def counters_text(measure):
    """The run's own counters, as "(2,789 dabs)"; empty when it has none."""
    counters = measure.get("counters") or {}
    if not counters:
        return ""
    return " (" + ", ".join(f"{value:,.0f} {key}" for key, value in sorted(counters.items())) + ")"


def time_cell(measure):
    """Median and minimum of a run, and the cores it kept busy when it measured them."""
    text = f"{seconds_text(measure['median'])} (min {seconds_text(measure['time'])}"
    if measure.get("cores") is not None:
        text += f", {measure['cores']:.1f} cores"
    return text + ")" + counters_text(measure)


def rate_cell(measure, key, unit):
    """Median and best rate of a run (the best is the run of the least time)."""
    return f"{rate_text(measure[key + '_median'], unit)} (best {rate_text(measure[key], unit)})"


def seconds_text(value):
    if value >= 1:
        return f"{value:.2f} s"
    if value >= 1e-3:
        return f"{value * 1e3:.1f} ms"
    return f"{value * 1e6:.1f} us"


def rate_text(value, unit):
    for scale, prefix in ((1e9, "G"), (1e6, "M"), (1e3, "k")):
        if value >= scale:
            return f"{value / scale:.1f} {prefix}{unit}/s"
    return f"{value:.1f} {unit}/s"


def counter_text(measure, name):
    """Median and minimum of a counter over the repetitions, as "0.912 (min 0.874) NAME"."""
    median = measure.get("counter_medians", {}).get(name, measure["counters"][name])
    return f"{median:,.3g} (min {measure['counters'][name]:,.3g}) {name}"


def counter_cells(row, ours, peer):
    name = row["counter"]
    alone = row["peer"] == NO_PEER
    goal = f"{name} <= {row['bound']:g}" + ("" if alone else "x the peer's")
    if not ours or (not alone and not peer):
        return [row["work"], "not run" if not ours else "", "not run" if not alone and not peer else "", "", goal, "-"]
    # A counter is judged by its median: many are ratios measured inside one repetition, and the
    # minimum of a ratio is the repetition whose peer was disturbed most, not the least disturbed run.
    value = ours["counter_medians"].get(name)
    base = row["bound"] if alone else peer["counter_medians"].get(name)
    if value is None or base is None:
        return [row["work"], f"no {name}", "" if alone else f"no {name}", "", goal, "-"]
    # A peer that added nothing is matched only by adding nothing.
    ratio = value / base if base else (1.0 if value <= 0 else float("inf"))
    return [row["work"], counter_text(ours, name), "(bound)" if alone else counter_text(peer, name), f"{ratio:.3f}x",
            goal, "yes" if ratio <= (1 if alone else row["bound"]) else "no"]


def row_cells(row, found):
    ours = found.get(row["ours"])
    if row["kind"] == "ms":
        goal = f"time <= {row['bound']:g} ms"
        if not ours:
            return [row["work"], "not run", "", "", goal, "-"]
        ratio = ours["time"] / (row["bound"] * 1e-3)
        return [row["work"], time_cell(ours), "(budget)", f"{ratio:.3f}x", goal,
                "yes" if ratio <= 1 else "no"]
    if row["kind"] == "counter":
        return counter_cells(row, ours, found.get(row["peer"]))
    peer = found.get(row["peer"])
    goal = ("time <= " if row["kind"] == "time" else "rate >= ") + f"{row['bound']:g}x"
    if not ours or not peer:
        return [row["work"], "not run" if not ours else "", "not run" if not peer else "", "", goal, "-"]
    if row["kind"] == "time":
        ratio = ours["time"] / peer["time"]
        return [row["work"], time_cell(ours), time_cell(peer), f"{ratio:.3f}x", goal,
                "yes" if ratio <= row["bound"] else "no"]
    for key, unit in (("bytes", "B"), ("items", "items")):
        if ours[key] and peer[key]:
            ratio = ours[key] / peer[key]
            return [row["work"], rate_cell(ours, key, unit), rate_cell(peer, key, unit), f"{ratio:.3f}x", goal,
                    "yes" if ratio >= row["bound"] else "no"]
    return [row["work"], "no rate", "no rate", "", goal, "-"]


def print_table(rows, found, loads, load_before, load_after, isas):
    header = ["work", "ours: median (min)", "peer: median (min)", "ratio (minima; counters: medians)", "goal", "met", "load"]
    cells = [row_cells(row, found) + [loads[index]] for index, row in enumerate(rows)]
    widths = [max(len(line[i]) for line in [header] + cells) for i in range(len(header))]
    chosen = os.environ.get("REDUD_ISA")
    print(f"kernels' instruction set: {', '.join(sorted(isas)) or 'not reported'}"
          + (f" (REDUD_ISA={chosen})" if chosen else " (the widest the processor has; REDUD_ISA chooses)"))
    print(f"load average before {load_before}, after {load_after}; {os.cpu_count()} cores")
    if max(float(v) for v in load_before.split() + load_after.split() + loads) > (os.cpu_count() or 1):
        print("note: more runnable threads than cores; single-threaded peers and parallel runs both lose "
              "wall time to other processes, so repeat the table on a quieter machine before reading ratios")
    print("| " + " | ".join(text.ljust(width) for text, width in zip(header, widths)) + " |")
    print("|" + "|".join("-" * (width + 2) for width in widths) + "|")
    for line in cells:
        print("| " + " | ".join(text.ljust(width) for text, width in zip(line, widths)) + " |")
    misses = [(row, line) for row, line in zip(rows, cells) if line[5] == "no"]
    if misses:
        print(f"{len(misses)} of {len(rows)} rows missed:")
        for row, line in misses:
            print(f"- {row['work']} ({line[3]}): {row['cause'] or 'no known cause; look into it'}")


def load_average():
    return " ".join(f"{value:.2f}" for value in os.getloadavg())


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: peer_table.py ROWS_FOLDER BENCH_BINARY [benchmark arguments]")
    rows = read_rows(sys.argv[1])
    if not rows:
        sys.exit(f"no peer rows in {sys.argv[1]}")
    before = load_average()
    found = {}
    tried = set()
    loads = []
    isas = set()
    # Row by row, so that each row's load average is the one its runs met; a run an earlier row
    # made is not made again.
    for row in rows:
        names = {row["ours"]} | ({row["peer"]} if row["peer"] != NO_PEER else set())
        loads.append(f"{os.getloadavg()[0]:.2f}")
        missing = names - tried
        if missing:
            tried |= missing
            report = run_benchmarks(sys.argv[2], missing, sys.argv[3:])
            if "kernel_isa" in report.get("context", {}):
                isas.add(report["context"]["kernel_isa"])
            found.update(measures(report))
    print_table(rows, found, loads, before, load_average(), isas)


if __name__ == "__main__":
    main()
