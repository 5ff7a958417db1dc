#!/usr/bin/python3
"""Reads a DXF or GeoJSON file back as CAD and GIS programs would, and prints
what they found, one line each: for DXF, what ezdxf's audit reports, the
layer table and every entity as ezdxf reads it; then, for both, every feature
as GDAL's ogrinfo reports it, with the coordinate system it takes."""

import re
import subprocess
import sys

path = sys.argv[1]

if path.endswith(".dxf"):
    import ezdxf

    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    print(f"ezdxf {doc.dxfversion} {doc.encoding}: {len(auditor.errors)} errors, {len(auditor.fixes)} fixes")
    for error in auditor.errors:
        print(f"  error: {error.message}")
    print("layers: " + ", ".join(layer.dxf.name for layer in doc.layers))
    for entity in doc.modelspace():
        where = entity.dxf.location if entity.dxftype() == "POINT" else entity.dxf.insert
        text = f" {entity.dxf.text!r}" if entity.dxftype() == "TEXT" else ""
        print(f"{entity.dxftype()} {entity.dxf.layer}{text} {where.x!r} {where.y!r} {where.z!r}")

# ogrinfo's own report, less what names the file or GDAL's release.
report = subprocess.run(["ogrinfo", "-ro", "-al", path], check=True, capture_output=True,
                        text=True, encoding="utf-8").stdout
keep = re.compile(r"^(Layer name|Geometry|Feature Count|OGRFeature|  \w+ \(|  POINT|PROJCRS\[|GEOGCRS\[|    ID\[)")
print("ogrinfo:")
for line in report.splitlines():
    if keep.match(line):
        print(line)
