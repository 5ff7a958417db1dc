#!/usr/bin/env python3
"""Copies a GCC-built static library for mingw-w64 with the unwind entry of
each of its COMDAT functions tied to that function by a symbol.

GCC puts such a function into .text$NAME and its unwind entry into
.pdata$NAME, which GNU ld pairs by name. A stripped library (Debian's
libstdc++.a) keeps no symbol for .pdata$NAME, and lld takes a COMDAT section
only through its symbol: it leaves those entries out, and Windows then
unwinds those functions as if they had no frame, which corrupts every
exception that passes them. Each such section gets the symbol it lacks,
associative to its .text$NAME, so that the entry stays exactly when the
function does.

usage: GccUnwindTables.py AR INPUT.a OUTPUT.a
"""
import os
import struct
import subprocess
import sys
import tempfile

COMDAT = 0x1000
STATIC = 3
ASSOCIATIVE = 5


def section_name(data, header, strings_at):
    raw = data[header:header + 8].rstrip(b"\0")
    if raw.startswith(b"/"):
        start = strings_at + int(raw[1:])
        return data[start:data.index(b"\0", start)]
    return raw


def with_unwind_symbols(data):
    """The object with the symbols it lacks, or None when it lacks none."""
    machine, sections, _, symbols_at, symbols, optional, _ = struct.unpack_from("<HHIIIHH", data)
    if machine != 0x8664 or symbols_at == 0:
        return None
    strings_at = symbols_at + 18 * symbols
    strings = bytearray(data[strings_at:])
    headers = 20 + optional
    names = {}
    for number in range(1, sections + 1):
        header = headers + 40 * (number - 1)
        names[number] = (section_name(data, header, strings_at), header)
    defined = set()
    index = 0
    while index < symbols:
        entry = symbols_at + 18 * index
        number, _, storage, aux = struct.unpack_from("<hHBB", data, entry + 12)
        if storage == STATIC and aux and number > 0:
            defined.add(number)
        index += 1 + aux
    functions = {name[len(b".text$"):]: number for number, (name, _) in names.items()
                 if name.startswith(b".text$")}
    added = bytearray()
    for number, (name, header) in names.items():
        characteristics, = struct.unpack_from("<I", data, header + 36)
        if not characteristics & COMDAT or number in defined:
            continue
        prefix = name[:len(b".pdata$")]
        function = functions.get(name[len(prefix):])
        if prefix not in (b".pdata$", b".xdata$") or function is None:
            continue
        size, = struct.unpack_from("<I", data, header + 16)
        relocations, lines = struct.unpack_from("<HH", data, header + 32)
        # The name goes into the string table, whose first 4 bytes hold its size.
        added += struct.pack("<IIIhHBB", 0, len(strings), 0, number, 0, STATIC, 1)
        strings += name + b"\0"
        added += struct.pack("<IHHIHB3x", size, relocations, lines, 0, function, ASSOCIATIVE)
    if not added:
        return None
    struct.pack_into("<I", strings, 0, len(strings))
    out = bytearray(data[:strings_at]) + added + strings
    struct.pack_into("<I", out, 12, symbols + len(added) // 18)
    return bytes(out)


def main(ar, source, target):
    members = subprocess.run([ar, "t", source], check=True, capture_output=True,
                             text=True).stdout.split()
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([ar, "x", os.path.abspath(source)], check=True, cwd=folder)
        for member in members:
            path = os.path.join(folder, member)
            with open(path, "rb") as file:
                patched = with_unwind_symbols(file.read())
            if patched:
                with open(path, "wb") as file:
                    file.write(patched)
        partial = os.path.abspath(target) + ".partial"
        if os.path.exists(partial):
            os.remove(partial)
        subprocess.run([ar, "rcs", partial] + members, check=True, cwd=folder)
        os.replace(partial, target)


if __name__ == "__main__":
    main(*sys.argv[1:])
