#!/usr/bin/env python3
"""Writes THIRD-PARTY-NOTICES.txt, and packaging/debian/copyright for the
Debian package of the Linux build, from LICENSE and the copyright files of the
Debian packages the binaries are built from, so that every licence text in
them is the one its package ships, word for word.

Each section names, on its "Archives:" line, the archives and start-up
objects of the toolchain it covers; the build compares those names with what
the linker really took (cmake/CheckNotices.cmake), so a new archive in a link
fails a test until its notice is here.

Usage: scripts/third-party-notices.py   (from the repository's root)
"""
import re
from pathlib import Path

DOC = Path("/usr/share/doc")


def paragraphs(package):
    text = (DOC / package / "copyright").read_text(encoding="utf-8")
    return [p.strip("\n") for p in re.split(r"\n[ \t]*\n", text)]


def same_words(a, b):
    """Field lines compared as words: some copyright files align their values."""
    return a.split() == b.split()


def common_licence(name):
    """A licence's full text where Debian keeps it (/usr/share/common-licenses)."""
    text = Path("/usr/share/common-licenses", name).read_text(encoding="utf-8")
    return f"The full text of {name}, as /usr/share/common-licenses/{name} gives it:\n\n" + text.strip("\n")


def debian_paragraph(package, first_line):
    """The paragraph of a machine-readable copyright file that starts with
    first_line, as the file holds it."""
    for paragraph in paragraphs(package):
        if same_words(paragraph.splitlines()[0], first_line):
            return paragraph
    raise SystemExit(f"{package}: no paragraph starting '{first_line}'")


def licence_paragraph(package, name):
    """The stand-alone "License: name" paragraph, the licence's full text."""
    for paragraph in paragraphs(package):
        lines = paragraph.splitlines()
        if same_words(lines[0], f"License: {name}") and len(lines) > 1:
            return paragraph
    raise SystemExit(f"{package}: no text for licence {name}")


def between(package, start, end):
    """Lines from the one starting with start to the one containing end, for
    the copyright files that are not machine-readable (GCC's)."""
    lines = (DOC / package / "copyright").read_text(encoding="utf-8").splitlines()
    first = next(i for i, line in enumerate(lines) if line.startswith(start))
    last = next(i for i in range(first, len(lines)) if end in lines[i])
    return "\n".join(lines[first:last + 1])


MINGW = "mingw-w64-x86-64-dev"
GCC = "gcc-mingw-w64-base"
XLSX = "libxlsxwriter-dev"
ZLIB = "libz-mingw-w64-dev"

SECTIONS = [
    {
        "title": "GCC's C++ runtime and support library (libstdc++, libgcc)",
        "archives": "libstdc++.a libgcc.a libgcc_eh.a",
        "in": "VR08.dll, vr08-import.exe",
        "source": f"Debian packages g++-mingw-w64-x86-64-posix and gcc-mingw-w64-x86-64-posix "
                  f"(/usr/share/doc/{GCC}/copyright)",
        "texts": [
            between(GCC, "The following runtime libraries are licensed", "libgfortran"),
            between(GCC, "GCC RUNTIME LIBRARY EXCEPTION", "requirements of the license of GCC."),
        ],
    },
    {
        "title": "winpthreads (the mingw-w64 POSIX threads library)",
        "archives": "libwinpthread.a libpthread.a",
        "in": "VR08.dll, vr08-import.exe",
        "source": f"Debian package {MINGW} (/usr/share/doc/{MINGW}/copyright)",
        "texts": [
            debian_paragraph(MINGW, "Files: mingw-w64-libraries/winpthreads/*"),
            licence_paragraph(MINGW, "expat"),
            debian_paragraph(MINGW, "Files: mingw-w64-libraries/winpthreads/include/pthread.h"),
            debian_paragraph(MINGW, "Files: mingw-w64-libraries/winpthreads/src/clock.c"),
            debian_paragraph(MINGW, "Files: mingw-w64-libraries/winpthreads/src/libgcc/dll_math.c"),
        ],
    },
    {
        "title": "The mingw-w64 runtime (libmingw32, libmingwex with its gdtoa part, "
                 "the start-up code and the import libraries of the system DLLs)",
        "archives": "libmingw32.a libmingwex.a libmoldname.a libmsvcrt.a libkernel32.a libuser32.a "
                    "libadvapi32.a libshell32.a liboleaut32.a libole32.a libversion.a libuuid.a "
                    "libws2_32.a crt2.o crt2u.o dllcrt2.o crtbegin.o crtend.o",
        "in": "VR08.dll, vr08-import.exe",
        "source": f"Debian package {MINGW} (/usr/share/doc/{MINGW}/copyright)",
        "texts": [
            debian_paragraph(MINGW, "Files: *"),
            debian_paragraph(MINGW, "Files: mingw-w64-crt/crt/*"),
            licence_paragraph(MINGW, "public-domain"),
            debian_paragraph(MINGW, "Files: mingw-w64-crt/gdtoa/*"),
            debian_paragraph(MINGW, "Files: mingw-w64-crt/gdtoa/qnan.c"),
            debian_paragraph(MINGW, "Files: mingw-w64-crt/math/s_erf.c"),
            debian_paragraph(MINGW, "Files: mingw-w64-crt/misc/basename.c"),
            debian_paragraph(MINGW, "Files: mingw-w64-crt/misc/getopt.c"),
            licence_paragraph(MINGW, "BSD-2-clause-NetBSD"),
            licence_paragraph(MINGW, "ISC"),
            debian_paragraph(MINGW, "Files: mingw-w64-crt/stdio/strtok_r.c"),
            licence_paragraph(MINGW, "BSD-3-clause"),
        ],
    },
    {
        "title": "libxlsxwriter (XLSX output of vr08-import), with the parts it bundles: "
                 "minizip, tmpfileplus and md5",
        "archives": "libxlsxwriter.a",
        "in": "vr08-import.exe (linked statically); vr08-import on Linux uses the system's "
              "libxlsxwriter",
        "source": "Debian source package libxlsxwriter, cross-built by scripts/build-xlsxwriter-mingw.sh "
                  "(/usr/share/doc/libxlsxwriter-dev/copyright). tmpfileplus is under the Mozilla "
                  "Public License 2.0: its source is that of Debian's libxlsxwriter source package "
                  "(third_party/tmpfileplus), unchanged.",
        "texts": [
            debian_paragraph(XLSX, "Files: *"),
            licence_paragraph(XLSX, "BSD-2-Clause"),
            debian_paragraph(XLSX, "Files: third_party/md5/*"),
            debian_paragraph(XLSX, "Files: third_party/minizip/*"),
            licence_paragraph(XLSX, "Zlib"),
            debian_paragraph(XLSX, "Files: third_party/tmpfileplus/*"),
            common_licence("MPL-2.0"),
            debian_paragraph(XLSX, "Files: include/xlsxwriter/third_party/tree.h"),
            debian_paragraph(XLSX, "Files: include/xlsxwriter/third_party/queue.h"),
            licence_paragraph(XLSX, "BSD-3-Clause"),
        ],
    },
    {
        "title": "zlib (compression of the XLSX files vr08-import writes)",
        "archives": "libz.a",
        "in": "vr08-import.exe (linked statically); vr08-import on Linux uses the system's zlib",
        "source": f"Debian package {ZLIB} (/usr/share/doc/{ZLIB}/copyright)",
        "texts": [
            debian_paragraph(ZLIB, "Files: *"),
            licence_paragraph(ZLIB, "Zlib"),
        ],
    },
    {
        "title": "Boost (string algorithms, lexical_cast; header-only, compiled into the module)",
        "archives": "",
        "in": "VR08.dll, libvr08.so",
        "source": "Debian package libboost1.74-dev (/usr/share/doc/libboost1.74-dev/copyright)",
        "texts": [
            debian_paragraph("libboost1.74-dev", "Files: *"),
            licence_paragraph("libboost1.74-dev", "BSL-1.0"),
        ],
    },
    {
        "title": "CLI11 (command line of vr08-import; header-only)",
        "archives": "",
        "in": "vr08-import.exe, vr08-import",
        "source": "Debian package libcli11-dev (/usr/share/doc/libcli11-dev/copyright)",
        "texts": [
            debian_paragraph("libcli11-dev", "Files: *"),
            licence_paragraph("libcli11-dev", "BSD-3-clause"),
        ],
    },
    {
        "title": "JSON for Modern C++ (nlohmann-json; output of vr08-import; header-only)",
        "archives": "",
        "in": "vr08-import.exe, vr08-import",
        "source": "Debian package nlohmann-json3-dev (/usr/share/doc/nlohmann-json3-dev/copyright)",
        "texts": [
            debian_paragraph("nlohmann-json3-dev", "Files: *"),
            debian_paragraph("nlohmann-json3-dev", "Files: include/nlohmann/detail/conversions/to_chars.hpp"),
            debian_paragraph("nlohmann-json3-dev", "Files: include/nlohmann/detail/output/serializer.hpp"),
            licence_paragraph("nlohmann-json3-dev", "Expat"),
        ],
    },
    {
        "title": "fmt (shortest digits of the numbers vr08-import writes; header-only)",
        "archives": "",
        "in": "vr08-import.exe, vr08-import",
        "source": "Debian package libfmt-dev (/usr/share/doc/libfmt-dev/copyright)",
        "texts": [
            debian_paragraph("libfmt-dev", "Files: *"),
            licence_paragraph("libfmt-dev", "Expat with embedded exception"),
        ],
    },
]

HEADER = """\
Third-party software in VR08
============================

VR08 itself is under the MIT licence (LICENSE). The binaries also hold the
software below, linked in statically or compiled in from headers. Each
section says which binaries hold it and, on its "Archives:" line, which of
the toolchain's archives and start-up objects it covers; the build checks
that every archive a Windows binary links is named here. The texts are those
of the Debian 12 packages the binaries are built from, as their copyright
files give them (a line holding only "." there is an empty line).

On Linux, libvr08.so and vr08-import link the system's C and C++ libraries
dynamically; they hold only the header-only libraries named below.
"""


def debian_text(text):
    """Plain text as the body of a field of a Debian copyright file."""
    return "\n".join(" " + line if line.strip() else " ." for line in text.strip("\n").splitlines())


def debian_copyright():
    """What the Linux package holds: VR08 under the MIT (Expat) licence, with
    Boost compiled into the module and CLI11, nlohmann-json and fmt into the
    program, from their headers."""
    licence = Path("LICENSE").read_text(encoding="utf-8")
    body = licence.split("\n", 3)[3]  # after the title and the copyright line
    return "\n\n".join([
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
        "Upstream-Name: VR08\n"
        "Comment: libvr08.so holds code of Boost, and vr08-import code of CLI11,\n"
        " nlohmann-json and fmt, compiled in from their headers as Debian 12 packages them.",
        "Files: *\nCopyright: 2026 VR08\nLicense: Expat",
        "Files: usr/lib/vr08/libvr08.so\n"
        "Copyright: 2026 VR08\n"
        "           Boost project contributors\n"
        "License: Expat and BSL-1.0",
        "Files: usr/bin/vr08-import\n"
        "Copyright: 2026 VR08\n"
        "           2017-2020 University of Cincinnati, developed by Henry Schreiner under NSF AWARD 1414736\n"
        "           2013-2022 Niels Lohmann\n"
        "           2009 Florian Loitsch\n"
        "           2008-2009 Bjoern Hoehrmann <bjoern@hoehrmann.de>\n"
        "           2012-2020 Victor Zverovich\n"
        "License: Expat and BSD-3-clause and Expat with embedded exception",
        "License: Expat\n" + debian_text(body),
        licence_paragraph("libboost1.74-dev", "BSL-1.0"),
        licence_paragraph("libcli11-dev", "BSD-3-clause"),
        licence_paragraph("libfmt-dev", "Expat with embedded exception"),
    ]) + "\n"


def main():
    Path("packaging/debian").mkdir(parents=True, exist_ok=True)
    Path("packaging/debian/copyright").write_text(debian_copyright(), encoding="utf-8")
    output = Path("THIRD-PARTY-NOTICES.txt")
    parts = [HEADER]
    for section in SECTIONS:
        rule = "-" * 78
        parts.append(f"{rule}\n{section['title']}\n{rule}\n"
                     f"In: {section['in']}\n"
                     f"Archives: {section['archives'] or '(none: compiled in from headers)'}\n"
                     f"From: {section['source']}\n")
        parts.extend(text + "\n" for text in section["texts"])
    output.write_text("\n".join(parts), encoding="utf-8")


if __name__ == "__main__":
    main()
