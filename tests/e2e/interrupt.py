#!/usr/bin/env python3
"""vr08-import stopped from outside, with what it had done kept whole.

    interrupt.py MODE PROGRAM FIXTURES WORK

MODE is INT or TERM (the signal sent while the module waits to read the last
file, a FIFO with nothing written into it: records and messages of the file
before it are all still held by the program), INT-OUTPUT (the same with the
records going to a file with --output, which must keep its old content and
have nothing left beside it), INT-TEMPORARY (the same with a UTF-8 file,
which is read through a temporary copy, and XLSX, which is built in a
temporary file first: neither may be left in the temporary folder), or
READER-LEFT (standard output read by a
reader that takes a few bytes and goes, SIGPIPE at its default). WORK is made
afresh. No time is measured: the program is signalled once it is known to be
waiting, and the timeouts only keep a broken program from hanging the test.
"""

import json
import os
import shutil
import signal
import subprocess
import sys
import time
from pathlib import Path

mode, program, fixtures, work = sys.argv[1:5]
fixtures = Path(fixtures)
work = Path(work)
shutil.rmtree(work, ignore_errors=True)
work.mkdir(parents=True)
temporary = work / "tmp"
temporary.mkdir()

RECORDS = 2000  # several pieces of 64 kB of records, the last one held
record_line = (fixtures / "one-record.txt").read_bytes()
(work / "many.txt").write_bytes(record_line * RECORDS)
arguments = [program, "--codepage", "1251", "--settings", str(fixtures / "defaults.conf")]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def default_signals():
    for number in (signal.SIGINT, signal.SIGTERM, signal.SIGPIPE):
        signal.signal(number, signal.SIG_DFL)


def run_interrupted(signal_number, options, environment=None):
    os.mkfifo(work / "blocked.txt")
    with open(work / "stdout", "wb") as out, open(work / "stderr", "wb") as err:
        child = subprocess.Popen(arguments + options + ["many.txt", "blocked.txt"], cwd=work,
                                 stdout=out, stderr=err, preexec_fn=default_signals,
                                 env=environment)
    # Opening the FIFO for writing succeeds once the module has opened it for
    # reading, after the first file is done.
    deadline = time.monotonic() + 120
    writer = None
    while writer is None and child.poll() is None and time.monotonic() < deadline:
        try:
            writer = os.open(work / "blocked.txt", os.O_WRONLY | os.O_NONBLOCK)
        except OSError:
            time.sleep(0.05)
    check(writer is not None, "the program never opened the FIFO")
    child.send_signal(signal_number)
    try:
        status = child.wait(timeout=120)
    except subprocess.TimeoutExpired:
        child.kill()
        status = child.wait()
        failures.append("the program did not end when signalled")
    if writer is not None:
        os.close(writer)
    return status


def check_records(data, what):
    check(data.endswith(b"\n"), what + " does not end at a whole record")
    lines = data.splitlines()
    check(len(lines) == RECORDS, f"{what} holds {len(lines)} records, not {RECORDS}")
    for line in lines:
        try:
            json.loads(line)
        except ValueError:
            failures.append(f"{what} holds a line that is not a record: {line[:80]!r}")
            break


def check_messages(errors):
    check(f"many.txt: {RECORDS} lines, {RECORDS} stations" in errors,
          "the summary of the file done is lost")


if mode in ("INT", "TERM", "INT-OUTPUT"):
    output = mode == "INT-OUTPUT"
    if output:
        (work / "records.jsonl").write_bytes(b"old\n")
    options = ["--output", "records.jsonl"] if output else []
    status = run_interrupted(signal.SIGTERM if mode == "TERM" else signal.SIGINT, options)
    errors = (work / "stderr").read_text("utf-8")
    check(status == 130, f"exit status {status}, expected 130")
    check(errors.endswith("\nvr08-import: interrupted\n"), "the last message is not the interruption")
    check_messages(errors)
    if output:
        check((work / "records.jsonl").read_bytes() == b"old\n", "records.jsonl was changed")
        beside = sorted(p.name for p in work.glob("records.jsonl?*"))
        check(not beside, f"left beside the output file: {beside}")
        check((work / "stdout").read_bytes() == b"", "records went to standard output")
    else:
        check_records((work / "stdout").read_bytes(), "standard output")
elif mode == "INT-TEMPORARY":
    utf8_line = record_line.decode("cp1251").encode("utf-8")
    (work / "many.txt").write_bytes(b"\xef\xbb\xbf" + utf8_line * RECORDS)
    status = run_interrupted(signal.SIGINT, ["--format", "xlsx", "--output", "records.xlsx"],
                             dict(os.environ, TMPDIR=str(temporary)))
    check(status == 130, f"exit status {status}, expected 130")
    left = sorted(str(p.relative_to(temporary)) for p in temporary.rglob("*"))
    check(not left, f"left in the temporary folder: {left}")
    check(not list(work.glob("records.xlsx*")), "an output file was left")
elif mode == "READER-LEFT":
    with open(work / "stderr", "wb") as err:
        child = subprocess.Popen(arguments + ["many.txt", "many.txt"], cwd=work,
                                 stdout=subprocess.PIPE, stderr=err, preexec_fn=default_signals)
        child.stdout.read(100)
        child.stdout.close()
        status = child.wait(timeout=120)
    errors = (work / "stderr").read_text("utf-8")
    check(status == 2, f"exit status {status}, expected 2")
    check(errors.startswith("vr08-import: files are read in code page 1251\n"),
          "the messages before the failed write are lost")
    check(errors.endswith("vr08-import: cannot write to standard output: Broken pipe\n"),
          "the failed write is not said last")
else:
    sys.exit(f"unknown mode {mode}")

if failures:
    print("\n".join(failures))
    print("-- standard error was:\n" + (work / "stderr").read_text("utf-8", "replace"))
    sys.exit(1)
