#!/usr/bin/env python3
"""Writes seed inputs for the fuzz targets from the sample field files:
usage: make-seeds.py SAMPLES_FOLDER OUT_FOLDER.

OUT/import_file gets each sample as it is; OUT/parse_line gets each of their
lines as the line target reads one: a byte of code start position (the
default, 19), then the line in UTF-16 code units, little-endian, decoded
from code page 1251 as Windows decodes it (0x98, which 1251 leaves
undefined, becomes U+0098)."""

import sys
from pathlib import Path

CODE_START = 19


def decode_1251(data: bytes) -> str:
    return "".join(
        bytes([b]).decode("cp1251", errors="ignore") or chr(b) for b in data)


def main(samples: Path, out: Path) -> None:
    files = out / "import_file"
    lines = out / "parse_line"
    files.mkdir(parents=True, exist_ok=True)
    lines.mkdir(parents=True, exist_ok=True)
    for sample in sorted(samples.glob("*.txt")):
        data = sample.read_bytes()
        (files / sample.name).write_bytes(data)
        for number, line in enumerate(data.split(b"\r\n")):
            text = decode_1251(line.rstrip(b"\n"))
            seed = bytes([CODE_START]) + text.encode("utf-16-le")
            (lines / f"{sample.stem}-{number}").write_bytes(seed)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(Path(sys.argv[1]), Path(sys.argv[2]))
