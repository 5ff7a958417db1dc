#!/usr/bin/env python3
"""Times the module and vr08-import over generated field files, beside
iconv, wc and awk, natively and under Wine; counts instructions per line
under callgrind; writes a table, the raw figures and a plot.

Runs are interleaved: each round runs every command over every file once, so
that a ratio is taken within a round (pair by pair) and the median of those
ratios is quoted. Called by bench/run.sh, which builds what it needs.
"""

import argparse
import concurrent.futures
import json
import os
import platform
import re
import shutil
import statistics
import subprocess
import sys
import time
from pathlib import Path

CODE_PAGE = "1251"

AWK_SCRIPT = r"""
{
    for (i = 1; i <= NF; i++) gsub(/^[ \t]+|[ \t]+$/, "", $i)
    if (NF >= 9 && $1 != "" && length($3) == 5) {
        kind = substr($3, 1, 1)
        if (kind == "0") stations++
        else if (kind == "2") observations++
    }
}
END { print stations + 0, observations + 0 }
"""


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--linux-build", type=Path, required=True)
    parser.add_argument("--windows-build", type=Path)
    parser.add_argument("--wine-run", type=Path, help="cmake/wine-run.sh")
    parser.add_argument("--data", type=Path, required=True, help="folder for generated files")
    parser.add_argument("--results", type=Path, required=True, help="folder for the results")
    parser.add_argument("--quick", action="store_true",
                        help="10k and 100k lines, an adversarial file of 100k, 3 rounds")
    parser.add_argument("--rounds", type=int)
    return parser.parse_args()


class Subject:
    """One command timed over every file."""

    def __init__(self, key, label, command, expect=(0,), wine=False, applies=None):
        self.key = key
        self.label = label
        self.command = command  # file path -> argument list
        self.expect = expect
        self.wine = wine
        # (file, round index) -> whether to run; by default every file, every round
        self.applies = applies or (lambda file, round_index: True)


def run_measured(arguments, stdout, stderr, env, peak_file):
    """Wall time, CPU time (user and system) and peak resident memory of one
    run. The peak comes from GNU time: a process started from here would
    count this script's own memory as its peak, started from time it counts
    only its own. Time's CPU time is its child's, as time waits for it."""
    start = time.perf_counter()
    process = subprocess.Popen(["/usr/bin/time", "-f", "%x %M", "-o", str(peak_file)] + arguments,
                               stdout=stdout, stderr=stderr, env=env)
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    reported = peak_file.read_text().split()
    return {
        "status": int(reported[-2]),
        "wall": wall,
        "cpu": usage.ru_utime + usage.ru_stime,
        "peak_kb": int(reported[-1]),
    }


def generate(generator, data, name, lines, adversarial):
    path = data / f"{name}.txt"
    if not path.exists():
        arguments = [str(generator)] + (["--adversarial"] if adversarial else []) + \
            [str(lines), str(path)]
        subprocess.run(arguments, check=True)
    return {"name": name, "lines": lines, "adversarial": adversarial, "path": path,
            "bytes": path.stat().st_size}


def machine():
    cpu = "unknown"
    with open("/proc/cpuinfo", encoding="utf-8") as info:
        for line in info:
            if line.startswith("model name"):
                cpu = line.split(":", 1)[1].strip()
                break
    memory = 0
    with open("/proc/meminfo", encoding="utf-8") as info:
        for line in info:
            if line.startswith("MemTotal"):
                memory = int(line.split()[1]) // 1024
    awk = shutil.which("awk")
    return {
        "cpu": cpu,
        "cores": os.cpu_count(),
        "memory_mb": memory,
        "kernel": platform.release(),
        "awk": os.path.realpath(awk) if awk else "none",
        "load_at_start": os.getloadavg()[0],
    }


def subjects(args):
    linux = args.linux_build / "bin"
    module = linux / "libvr08.so"
    tool = linux / "vr08-import"
    host = linux / "vr08-bench-host"
    no_settings = ["--settings", str(args.data / "defaults.conf"), "--codepage", CODE_PAGE]
    items = [
        Subject("iconv", "iconv -f CP1251 -t WCHAR_T",
                lambda f: ["iconv", "-f", "CP1251", "-t", "WCHAR_T", str(f), "-o", "/dev/null"]),
        Subject("wc", "wc -l", lambda f: ["wc", "-l", str(f)]),
        Subject("awk", "awk: split, trim, classify",
                lambda f: ["awk", "-F|", AWK_SCRIPT, str(f)]),
        Subject("module", "module (bench host)", lambda f: [str(host), str(module), str(f)]),
        Subject("jsonl", "vr08-import JSON Lines",
                lambda f: [str(tool)] + no_settings + ["--format", "jsonl", str(f)],
                expect=(0, 1)),
        Subject("csv", "vr08-import CSV",
                lambda f: [str(tool)] + no_settings + ["--format", "csv", str(f)],
                expect=(0, 1)),
        # XLSX is written only to a file, each run over the last one's.
        Subject("xlsx", "vr08-import XLSX",
                lambda f: [str(tool)] + no_settings + ["--format", "xlsx", "-o",
                                                       str(args.data / "records.xlsx"), str(f)],
                expect=(0, 1)),
        # The day's check: the same reading, and a page of every record.
        Subject("report", "vr08-import report (HTML page)",
                lambda f: [str(tool), "report", "--quiet"] + no_settings +
                ["-o", str(args.data / "report.html"), str(f)],
                expect=(0, 1)),
    ]
    if args.windows_build and args.wine_run:
        windows = args.windows_build / "bin"
        wine = str(args.wine_run)

        # vr08-import.exe under Wine takes minutes over a million lines: the
        # largest files get it in the first round only.
        def small_or_first(file, round_index):
            return file["lines"] <= 100_000 or round_index == 0

        items += [
            Subject("wine-start", "Wine: start and exit (usage error)",
                    lambda f: [wine, str(windows / "vr08-bench-host.exe")], expect=(2,),
                    wine=True, applies=lambda file, round_index: file["lines"] == 0),
            Subject("wine-module", "VR08.dll under Wine (bench host)",
                    lambda f: [wine, str(windows / "vr08-bench-host.exe"),
                               str(windows / "VR08.dll"), str(f)], wine=True),
            Subject("wine-jsonl", "vr08-import.exe JSON Lines under Wine",
                    lambda f: [wine, str(windows / "vr08-import.exe"), "--settings",
                               str(args.data / "defaults.conf"), "--format", "jsonl", str(f)],
                    expect=(0, 1), wine=True, applies=small_or_first),
        ]
    return items


def measure(args, files, items, rounds):
    env = dict(os.environ, VR08_CODEPAGE=CODE_PAGE, LC_ALL="C.UTF-8")
    wine_env = dict(os.environ)
    results = {}  # (subject, file) -> list of runs
    counts = {}
    stderr_path = args.data / "stderr.txt"
    for round_index in range(rounds):
        print(f"round {round_index + 1} of {rounds}", file=sys.stderr, flush=True)
        for file in files:
            for subject in items:
                if not subject.applies(file, round_index):
                    continue
                out_path = args.data / "stdout.txt"
                with open(out_path if subject.key in ("module", "awk") else os.devnull,
                          "wb") as out, open(stderr_path, "wb") as err:
                    run = run_measured(subject.command(file["path"]), out, err,
                                       wine_env if subject.wine else env,
                                       args.data / "peak.txt")
                if run["status"] not in subject.expect:
                    sys.exit(f"{subject.label} on {file['name']}: exit status {run['status']}, "
                             f"see {stderr_path}")
                if subject.key in ("module", "awk"):
                    counts[(subject.key, file["name"])] = out_path.read_text().strip()
                results.setdefault((subject.key, file["name"]), []).append(run)
    return results, counts


def callgrind(args, file, adversarial):
    """Instructions per line over `file`: the module through the bench host,
    all of it and the module's own share (the host's converters and target
    taken out); vr08-import writing JSON Lines over the same file, named as
    given and by its absolute path (a longer name in every record), and
    writing CSV and XLSX; with --coordinates, JSON Lines, and the points as DXF
    and GeoJSON. Over the `adversarial` file, the module and vr08-import
    writing JSON Lines and CSV."""
    if not shutil.which("valgrind"):
        return None
    linux = args.linux_build / "bin"
    env = dict(os.environ, VR08_CODEPAGE=CODE_PAGE)
    figures = {}
    tool = [str(linux / "vr08-import"), "--settings", str(args.data / "defaults.conf"),
            "--codepage", CODE_PAGE]
    runs = {
        "module": [str(linux / "vr08-bench-host"), str(linux / "libvr08.so"), str(file["path"])],
        "jsonl": tool + [str(file["path"])],
        "jsonl-absolute": tool + [str(file["path"].resolve())],
        "csv": tool + ["--format", "csv", str(file["path"])],
        "xlsx": tool + ["--format", "xlsx", "-o", str(args.data / "callgrind.xlsx"),
                        str(file["path"])],
        "jsonl-coordinates": tool + ["--coordinates", str(file["path"])],
        "dxf": tool + ["--format", "dxf", "-o", str(args.data / "callgrind.dxf"),
                       str(file["path"])],
        "geojson": tool + ["--format", "geojson", str(file["path"])],
        "adversarial-module": [str(linux / "vr08-bench-host"), str(linux / "libvr08.so"),
                               str(adversarial["path"])],
        "adversarial-jsonl": tool + [str(adversarial["path"])],
        "adversarial-csv": tool + ["--format", "csv", str(adversarial["path"])],
    }
    def count(key):
        out = args.data / f"callgrind.{key}.out"
        subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}"] +
                       runs[key], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env,
                       check=False)
        annotated = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100",
                                    str(out)], capture_output=True, text=True, check=True).stdout
        return split_instructions(annotated)

    # A count does not depend on the machine's load: the runs go side by side.
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        counted = dict(zip(runs, pool.map(count, runs)))
    for key, (total, module_side) in counted.items():
        measured = adversarial if key.startswith("adversarial") else file
        figures[key] = {"total": total / measured["lines"], "lines": measured["lines"],
                        "file": measured["name"]}
        if key == "module":
            figures[key]["module_side"] = module_side / file["lines"]
    return figures


# What the bench host does when the module calls it: converting, making and
# destroying converters, and the target's operations. Matched by name, not
# by object: callgrind may file a template the module shares with the host
# (Release of CRefCountedImpl) under either, but these names are the host's.
HOST_ENTRY = re.compile(
    r"(CConverter<.*>::(Convert\(|~CConverter\()|"
    r"CConverterFactory::(Create(Angle|Distance)Converter\(|~CConverterFactory\()|"
    r"CountingTarget::(?!Refused))")


def split_instructions(annotated):
    total = 0
    imported = 0
    host = 0
    for line in annotated.splitlines():
        match = re.match(r"\s*([\d,]+) \([^)]*\)\s+(.*)$", line)
        if not match:
            continue
        cost = int(match.group(1).replace(",", ""))
        name = match.group(2)
        if "PROGRAM TOTALS" in name:
            total = cost
        elif "CImportPluginImpl::Import(" in name:
            imported = max(imported, cost)
        elif HOST_ENTRY.search(name):
            host += cost
    return total, imported - host


def median(values):
    return statistics.median(values) if values else float("nan")


def paired(results, a, b, key="wall"):
    """Median of the ratios a/b taken round by round."""
    runs_a, runs_b = results.get(a, []), results.get(b, [])
    return median([x[key] / y[key] for x, y in zip(runs_a, runs_b) if y[key] > 0])


def summarise(files, items, results):
    rows = []
    for file in files:
        for subject in items:
            runs = results.get((subject.key, file["name"]))
            if not runs:
                continue
            wall = median([r["wall"] for r in runs])
            cpu = median([r["cpu"] for r in runs])
            peak = max(r["peak_kb"] for r in runs) / 1024
            rows.append({
                "file": file["name"], "lines": file["lines"], "bytes": file["bytes"],
                "subject": subject.key, "label": subject.label, "wall": wall, "cpu": cpu,
                "us_per_line": wall * 1e6 / file["lines"] if file["lines"] else 0,
                "peak_mb": peak,
                "peak_per_byte": peak * 1024 * 1024 / file["bytes"] if file["bytes"] else 0,
                "runs": len(runs),
            })
    return rows


def ratios(files, items, results):
    keys = {s.key for s in items}
    lines = []

    def add(label, a, b, file):
        if a[0] in keys and b[0] in keys:
            wall = paired(results, (a[0], file), (b[0], file))
            cpu = paired(results, (a[0], file), (b[0], file), "cpu")
            lines.append((label, file, wall, cpu))

    for file in [f for f in files if f["lines"]]:
        name = file["name"]
        add("module / iconv", ("module",), ("iconv",), name)
        add("vr08-import JSON Lines / awk", ("jsonl",), ("awk",), name)
        add("vr08-import CSV / awk", ("csv",), ("awk",), name)
        add("vr08-import JSON Lines / module", ("jsonl",), ("module",), name)
        add("vr08-import CSV / module", ("csv",), ("module",), name)
        add("vr08-import XLSX / JSON Lines", ("xlsx",), ("jsonl",), name)
        add("vr08-import report / JSON Lines", ("report",), ("jsonl",), name)
        add("VR08.dll under Wine / module", ("wine-module",), ("module",), name)
        add("vr08-import.exe under Wine / vr08-import", ("wine-jsonl",), ("jsonl",), name)
    clean = [f for f in files if not f["adversarial"]]
    for file in [f for f in files if f["adversarial"]]:
        same = [f for f in clean if f["lines"] == file["lines"]]
        if not same:
            continue
        for key in ("module", "jsonl", "csv"):
            if key in keys:
                a = results[(key, file["name"])]
                b = results[(key, same[0]["name"])]
                wall = median([x["wall"] / y["wall"] for x, y in zip(a, b)])
                cpu = median([x["cpu"] / y["cpu"] for x, y in zip(a, b)])
                bytes_ratio = file["bytes"] / same[0]["bytes"]
                lines.append((f"{key}: adversarial / clean, same lines "
                              f"({bytes_ratio:.2f}x the bytes)", file["name"], wall, cpu))
                lines.append((f"{key}: adversarial / clean, per byte", file["name"],
                              wall / bytes_ratio, cpu / bytes_ratio))
    return lines


def scaling(rows):
    """Per-line CPU time and peak memory of each subject, what the empty file
    costs taken off, on the largest realistic file against the smallest."""
    out = []
    realistic = [r for r in rows if not r["file"].startswith("adversarial")]
    for key in dict.fromkeys(r["subject"] for r in realistic):
        mine = sorted((r for r in realistic if r["subject"] == key), key=lambda r: r["lines"])
        if len(mine) < 3 or mine[0]["lines"] != 0:
            continue
        empty, small, large = mine[0], mine[1], mine[-1]

        def per_line(row, field):
            return max(row[field] - empty[field], 0) / row["lines"]

        def ratio(field):
            small_value = per_line(small, field)
            return per_line(large, field) / small_value if small_value > 0 else float("nan")

        out.append((key, small["file"], large["file"], ratio("cpu"), ratio("wall"),
                    ratio("peak_mb"), per_line(large, "cpu") * 1e6,
                    per_line(large, "peak_mb") * 1024 * 1024 / (large["bytes"] / large["lines"])))
    return out


def markdown(info, files, rows, ratio_lines, scale_lines, instructions, rounds, elapsed):
    out = []
    out.append(f"Machine: {info['cpu']}, {info['cores']} cores, {info['memory_mb']} MB, "
               f"Linux {info['kernel']}; load average {info['load_at_start']:.1f} at the start "
               f"and {info['load_at_end']:.1f} at the end; awk is {info['awk']}. "
               f"{rounds} interleaved rounds, medians; the whole run took {elapsed / 60:.1f} min.")
    out.append("")
    out.append("Files (CP1251, CR LF, from `vr08-generate-field-file`):")
    out.append("")
    for f in files:
        kind = "adversarial" if f["adversarial"] else "realistic"
        out.append(f"- `{f['name']}`: {f['lines']:,} lines, {f['bytes'] / 1e6:.1f} MB, {kind}")
    out.append("")
    out.append("| file | what | runs | wall s | CPU s | µs/line (wall) | peak MB | "
               "peak / file bytes |")
    out.append("|---|---|---:|---:|---:|---:|---:|---:|")
    for r in rows:
        out.append(f"| {r['file']} | {r['label']} | {r['runs']} | {r['wall']:.3f} | "
                   f"{r['cpu']:.3f} | {r['us_per_line']:.2f} | {r['peak_mb']:.1f} | "
                   f"{r['peak_per_byte']:.2f} |")
    out.append("")
    out.append("Ratios, median of the round-by-round ratios:")
    out.append("")
    out.append("| ratio | file | wall | CPU |")
    out.append("|---|---|---:|---:|")
    for label, file, wall, cpu in ratio_lines:
        out.append(f"| {label} | {file} | {wall:.2f} | {cpu:.2f} |")
    peaks = {(r["subject"], r["file"]): r["peak_mb"] for r in rows}
    xlsx_peaks = [f"{name} {peaks[('xlsx', name)] / peaks[('jsonl', name)]:.2f}"
                  for subject, name in peaks if subject == "xlsx" and ("jsonl", name) in peaks]
    if xlsx_peaks:
        out.append("")
        out.append("Peak memory, vr08-import XLSX / JSON Lines: " + "; ".join(xlsx_peaks) + ".")
    out.append("")
    out.append("Per line, with what the empty file costs taken off: the largest realistic "
               "file against the smallest (1.00: constant), and the figures on the largest:")
    out.append("")
    out.append("| what | files | CPU per line | wall per line | peak memory per line | "
               "µs CPU per line | peak bytes per file byte |")
    out.append("|---|---|---:|---:|---:|---:|---:|")
    for key, small, large, cpu, wall, peak, cpu_us, peak_per_byte in scale_lines:
        out.append(f"| {key} | {large} / {small} | {cpu:.2f} | {wall:.2f} | {peak:.2f} | "
                   f"{cpu_us:.2f} | {peak_per_byte:.2f} |")
    if instructions:
        out.append("")
        module = instructions["module"]
        tool = instructions["jsonl"]
        absolute = instructions["jsonl-absolute"]
        out.append(f"Instructions per line under callgrind, `{module['file']}` "
                   f"({module['lines']:,} lines):")
        out.append("")
        out.append(f"- module through the bench host, in all: {module['total']:,.0f}")
        out.append(f"- of which the module's own (the host's converters and target taken out): "
                   f"{module['module_side']:,.0f}")
        out.append(f"- vr08-import writing JSON Lines, in all: {tool['total']:,.0f} "
                   f"({tool['total'] / module['total']:.2f}x the module through the bench host)")
        out.append(f"- the same, the file named by its absolute path: {absolute['total']:,.0f} "
                   f"({absolute['total'] / module['total']:.2f}x)")
        for key, label in (("csv", "CSV"), ("xlsx", "XLSX")):
            figure = instructions[key]
            out.append(f"- vr08-import writing {label}, in all: {figure['total']:,.0f} "
                       f"({figure['total'] / module['total']:.2f}x)")
        coordinates = instructions["jsonl-coordinates"]
        out.append(f"- vr08-import writing JSON Lines with --coordinates, in all: "
                   f"{coordinates['total']:,.0f} ({coordinates['total'] / tool['total']:.2f}x "
                   "the same without)")
        for key, label in (("dxf", "DXF"), ("geojson", "GeoJSON")):
            figure = instructions[key]
            out.append(f"- vr08-import writing {label}, in all: {figure['total']:,.0f} "
                       f"({figure['total'] / tool['total']:.2f}x JSON Lines, "
                       f"{figure['total'] / coordinates['total']:.2f}x JSON Lines with "
                       "--coordinates)")
        adversarial = instructions["adversarial-module"]
        out.append("")
        out.append(f"The same over `{adversarial['file']}` ({adversarial['lines']:,} lines), "
                   "against the module over it:")
        out.append("")
        out.append(f"- module through the bench host, in all: {adversarial['total']:,.0f}")
        for key, label in (("adversarial-jsonl", "JSON Lines"), ("adversarial-csv", "CSV")):
            figure = instructions[key]
            out.append(f"- vr08-import writing {label}, in all: {figure['total']:,.0f} "
                       f"({figure['total'] / adversarial['total']:.2f}x)")
    return "\n".join(out) + "\n"


def svg_plot(files, rows, path):
    """Wall time and peak memory against lines, log-log, one line per
    command over the realistic files."""
    realistic = [r for r in rows if not r["file"].startswith("adversarial") and r["lines"]]
    keys = list(dict.fromkeys(r["subject"] for r in realistic))
    labels = {r["subject"]: r["label"] for r in realistic}
    colours = ["#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd", "#8c564b", "#e377c2",
               "#7f7f7f", "#bcbd22", "#17becf"]
    import math

    width, height, panel_w, panel_h, left, top = 1000, 460, 380, 320, 70, 40

    def panel(x0, field, title, unit):
        values = [r[field] for r in realistic if r[field] > 0]
        lines = [r["lines"] for r in realistic]
        lo_v, hi_v = math.log10(min(values)), math.log10(max(values))
        lo_v, hi_v = math.floor(lo_v), math.ceil(hi_v)
        lo_l, hi_l = math.floor(math.log10(min(lines))), math.ceil(math.log10(max(lines)))

        def px(lines_count):
            return x0 + (math.log10(lines_count) - lo_l) / (hi_l - lo_l or 1) * panel_w

        def py(value):
            return top + panel_h - (math.log10(value) - lo_v) / (hi_v - lo_v or 1) * panel_h

        parts = [f'<text x="{x0 + panel_w / 2}" y="{top - 15}" text-anchor="middle" '
                 f'font-weight="bold">{title}</text>',
                 f'<rect x="{x0}" y="{top}" width="{panel_w}" height="{panel_h}" fill="none" '
                 f'stroke="#444"/>']
        for e in range(lo_v, hi_v + 1):
            y = py(10 ** e)
            parts.append(f'<line x1="{x0}" x2="{x0 + panel_w}" y1="{y}" y2="{y}" stroke="#ddd"/>')
            parts.append(f'<text x="{x0 - 6}" y="{y + 4}" text-anchor="end" font-size="11">'
                         f'{10 ** e:g}</text>')
        for e in range(lo_l, hi_l + 1):
            x = px(10 ** e)
            parts.append(f'<line x1="{x}" x2="{x}" y1="{top}" y2="{top + panel_h}" '
                         f'stroke="#ddd"/>')
            parts.append(f'<text x="{x}" y="{top + panel_h + 16}" text-anchor="middle" '
                         f'font-size="11">{10 ** e:,}</text>')
        parts.append(f'<text x="{x0 + panel_w / 2}" y="{top + panel_h + 34}" '
                     f'text-anchor="middle" font-size="12">lines</text>')
        parts.append(f'<text x="{x0 - 50}" y="{top + panel_h / 2}" font-size="12" '
                     f'transform="rotate(-90 {x0 - 50} {top + panel_h / 2})" '
                     f'text-anchor="middle">{unit}</text>')
        for i, key in enumerate(keys):
            points = sorted((r["lines"], r[field]) for r in realistic if r["subject"] == key)
            colour = colours[i % len(colours)]
            path_d = " ".join(f"{px(n):.1f},{py(v):.1f}" for n, v in points if v > 0)
            parts.append(f'<polyline points="{path_d}" fill="none" stroke="{colour}" '
                         f'stroke-width="2"/>')
            for n, v in points:
                if v > 0:
                    parts.append(f'<circle cx="{px(n):.1f}" cy="{py(v):.1f}" r="3" '
                                 f'fill="{colour}"/>')
        return parts

    body = panel(left, "wall", "Wall time (median)", "seconds")
    body += panel(left + panel_w + 90, "peak_mb", "Peak resident memory", "MB")
    legend_x = left + 2 * panel_w + 110
    for i, key in enumerate(keys):
        y = top + 10 + i * 20
        colour = colours[i % len(colours)]
        body.append(f'<rect x="{legend_x}" y="{y - 9}" width="12" height="12" fill="{colour}"/>')
        body.append(f'<text x="{legend_x + 18}" y="{y + 1}" font-size="11">{labels[key]}</text>')
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width + 300}" height="{height}" '
           f'font-family="sans-serif" font-size="13">\n'
           f'<rect width="100%" height="100%" fill="white"/>\n' + "\n".join(body) + "\n</svg>\n")
    path.write_text(svg, encoding="utf-8")


def main():
    args = parse_arguments()
    started = time.perf_counter()
    args.data.mkdir(parents=True, exist_ok=True)
    # vr08-import must not read the user's own settings, and a settings file
    # it is told of must exist: one that sets nothing gives the defaults.
    (args.data / "defaults.conf").write_text("# no setting: the module's defaults\n")
    args.results.mkdir(parents=True, exist_ok=True)
    info = machine()
    generator = args.linux_build / "bin" / "vr08-generate-field-file"

    # The empty file gives what each command costs before the first line.
    sizes = [0, 10_000, 100_000] if args.quick else [0, 10_000, 100_000, 1_000_000]
    files = [generate(generator, args.data, f"realistic-{n // 1000}k" if n else "empty", n, False)
             for n in sizes]
    adversarial_lines = 100_000 if args.quick else 1_000_000
    files.append(generate(generator, args.data, f"adversarial-{adversarial_lines // 1000}k",
                          adversarial_lines, True))
    rounds = args.rounds or 3
    items = subjects(args)

    # One run of each first, so that caches and Wine's prefix are warm.
    measure(args, files[:1], items, 1)
    results, counts = measure(args, files, items, rounds)
    instructions = callgrind(args, files[2], files[-1])

    info["load_at_end"] = os.getloadavg()[0]
    rows = summarise(files, items, results)
    text = markdown(info, files, rows, ratios(files, items, results), scaling(rows),
                    instructions, rounds, time.perf_counter() - started)
    text += "\nWhat the bench host and awk counted (module: files, lines, records, values, " \
            "refused values ...; awk: stations, observations):\n\n"
    for (key, name), count in sorted(counts.items()):
        text += f"- {key}, {name}: {count}\n"
    (args.results / "latest.md").write_text(text, encoding="utf-8")
    raw = {"machine": info, "files": [{k: str(v) for k, v in f.items()} for f in files],
           "runs": {f"{k[0]} {k[1]}": v for k, v in results.items()},
           "instructions": instructions}
    (args.results / "latest.json").write_text(json.dumps(raw, indent=1), encoding="utf-8")
    svg_plot(files, rows, args.results / "latest.svg")
    print(text)
    print(f"written: {args.results / 'latest.md'}, latest.json, latest.svg", file=sys.stderr)


if __name__ == "__main__":
    main()
