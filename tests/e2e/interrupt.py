#!/usr/bin/env python3
"""vr08-import stopped from outside, with what it had done kept whole.

    interrupt.py MODE PROGRAM FIXTURES WORK

MODE is INT or TERM (the signal sent while the module waits to read the last
file, a FIFO with nothing written into it: records and messages of the file
before it are all still held by the program), INT-OUTPUT, TERM-OUTPUT,
HUP-OUTPUT or QUIT-OUTPUT (the same with the records going to a file with
--output, which must keep its old content and have nothing left beside it;
the status is 128 + the signal), INT-TEMPORARY (the same with a UTF-8 file,
which is read through a temporary copy, and XLSX, which is built in a
temporary file first: neither may be left in the temporary folder),
KILLED (SIGKILL, which leaves the file beside: the next run writing the
same file names it, and writes the file all the same), HELD (a run writing
the file beside while another run writes the same file: that one takes
another name, says nothing of the first one's, and both end well), or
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


SIGNALS = {"INT": signal.SIGINT, "TERM": signal.SIGTERM, "HUP": signal.SIGHUP,
           "QUIT": signal.SIGQUIT, "KILL": signal.SIGKILL}


def default_signals():
    for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT, signal.SIGPIPE):
        signal.signal(number, signal.SIG_DFL)


def start_waiting(options, environment=None, streams="std"):
    """A run that waits for the FIFO blocked.txt, once it is known to wait."""
    if not (work / "blocked.txt").exists():
        os.mkfifo(work / "blocked.txt")
    with open(work / (streams + "out"), "wb") as out, open(work / (streams + "err"), "wb") as err:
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
    return child, writer


def run_interrupted(signal_number, options, environment=None):
    child, writer = start_waiting(options, environment)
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


if mode in ("INT", "TERM") or mode.endswith("-OUTPUT"):
    output = mode.endswith("-OUTPUT")
    sent = SIGNALS[mode.split("-")[0]]
    if output:
        (work / "records.jsonl").write_bytes(b"old\n")
    options = ["--output", "records.jsonl"] if output else []
    status = run_interrupted(sent, options)
    errors = (work / "stderr").read_text("utf-8")
    check(status == 128 + sent, f"exit status {status}, expected {128 + sent}")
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
elif mode in ("KILLED", "HELD"):
    (work / "records.jsonl").write_bytes(b"old\n")
    options = ["--output", "records.jsonl"]
    first, writer = start_waiting(options, streams="first-")
    if mode == "KILLED":
        first.kill()
        first.wait(timeout=120)
        check((work / "records.jsonl.part").exists(), "SIGKILL left no file beside")
    with open(work / "stderr", "wb") as err:
        second = subprocess.run(arguments + options + ["many.txt"], cwd=work, stderr=err,
                                timeout=120)
    errors = (work / "stderr").read_text("utf-8")
    check(second.returncode == 0, f"exit status {second.returncode}, expected 0")
    check_records((work / "records.jsonl").read_bytes(), "records.jsonl")
    left = ("vr08-import: records.jsonl.part: left by a run that did not finish; remove it when "
            "no other run is writing records.jsonl\n")
    if mode == "KILLED":
        check(errors.startswith(left), "the file beside the killed run left is not named first")
        check((work / "records.jsonl.part").exists(), "the file beside the killed run left is gone")
    else:
        check("left by" not in errors, "the file beside another run is writing is named")
        first.send_signal(signal.SIGINT)
        check(first.wait(timeout=120) == 130, "the first run did not end as interrupted")
    if writer is not None:
        os.close(writer)
    beside = sorted(p.name for p in work.glob("records.jsonl?*"))
    expected = ["records.jsonl.part"] if mode == "KILLED" else []
    check(beside == expected, f"left beside the output file: {beside}")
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
