#!/usr/bin/env python3
"""Saves of the settings file by several runs at once, and what stands beside it.

    settings-saves.py WORK PROGRAM [EMULATOR...]

Eight runs of `vr08-import settings --set N` start together on one settings
file of 2,002 lines (a byte-order mark, CR LF, blanks, notes and a `columns=`
line): each must succeed, and the file must end with every line it had,
byte for byte, but the one setting, which one of the runs set. Nothing may
be left beside it, and a file of the user's named as the program's own
files once were (`FILE.new`) stays as it was, as does the file a link of
that name leads to. WORK is made afresh. No time is measured.
"""

import os
import shutil
import subprocess
import sys
from pathlib import Path

work = Path(sys.argv[1])
command = sys.argv[3:] + [str(Path(sys.argv[2]).resolve())]
shutil.rmtree(work, ignore_errors=True)
work.mkdir(parents=True)
failures = []

RUNS = 8
head = b"\xef\xbb\xbf# the surveyor's own notes\r\n  columns = day.columns \r\n\r\n"
notes = b"".join(b"# note %d\r\n" % i for i in range(1998))
settings = work / "shared.conf"
settings.write_bytes(head + b"CodeStartPos=3\r\n" + notes)
(work / "shared.conf.new").write_bytes(b"the user's own file\n")
(work / "victim.txt").write_bytes(b"not to be written\n")
os.symlink("victim.txt", work / "other.conf.new")
(work / "other.conf").write_bytes(b"CodeStartPos=3\n")

saves = [("shared.conf", value) for value in range(1, RUNS + 1)] + [("other.conf", 9)]
runs = [subprocess.Popen(command + ["settings", "--settings", name, "--set", str(value)],
                         cwd=work, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        for name, value in saves]
for (name, value), run in zip(saves, runs):
    out, err = run.communicate(timeout=600)
    if run.returncode != 0:
        failures.append(f"{name} --set {value}: status {run.returncode}: "
                        + err.decode(errors="replace"))

def read(name):
    path = work / name
    return path.read_bytes() if path.exists() else None


text = read("shared.conf")
kept = [head + b"CodeStartPos=%d\r\n" % value + notes for value in range(1, RUNS + 1)]
if text not in kept:
    lines = text.count(b"\n") if text else 0
    failures.append(f"shared.conf is not its 2,002 lines with one value set ({lines} lines)")
if read("shared.conf.new") != b"the user's own file\n":
    failures.append("the user's shared.conf.new was written")
if read("victim.txt") != b"not to be written\n":
    failures.append("the file other.conf.new leads to was written")
if not os.path.islink(work / "other.conf.new"):
    failures.append("the link other.conf.new is no longer a link")
if read("other.conf") != b"CodeStartPos=9\n":
    failures.append("other.conf was not saved")
left = sorted(p.name for p in work.iterdir()
              if p.name not in ("shared.conf", "shared.conf.new", "victim.txt", "other.conf",
                                "other.conf.new"))
if left:
    failures.append(f"left beside: {left}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
