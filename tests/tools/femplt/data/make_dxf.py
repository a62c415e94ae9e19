#!/usr/bin/python3
"""Writes the DXF plans of the import-dxf tests and the example with ezdxf (python3-ezdxf),
a writer other than femplt's own, so that the importer is tried on files it did not make.

Run from anywhere: /usr/bin/python3 tests/tools/femplt/data/make_dxf.py
The files are kept in the repository; the tests do not run this script."""

import json
import os

import ezdxf

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", "..", ".."))
TESTS = os.path.join(HERE, "dxf")
EXAMPLES = os.path.join(ROOT, "examples", "dxf")

LAYERS = ["S-SLAB", "S-OPEN", "S-COLS", "S-WALL", "S-BEAM", "A-TEXT"]


def new_plan(insunits=4):
    doc = ezdxf.new("R2000")
    doc.header["$INSUNITS"] = insunits
    for name in LAYERS:
        doc.layers.add(name)
    return doc


def floor():
    """A slab of 10 m x 8 m whose right edge bulges out by 1 m, with every entity kind."""
    doc = new_plan()
    msp = doc.modelspace()
    # Slab: LWPOLYLINE with a bulge of 0.25 on the right edge (sagitta 1000 mm).
    msp.add_lwpolyline([(0, 0, 0), (10000, 0, 0.25), (10000, 8000, 0), (0, 8000, 0)],
                       format="xyb", close=True, dxfattribs={"layer": "S-SLAB"})
    # Opening: three LINEs and an ARC (a half circle on top); one joint is 2 mm apart and
    # one line is drawn twice.
    for a, b in [((2000, 5000), (3000, 5000)), ((3000, 5000), (3000, 6000)),
                 ((2000, 6002), (2000, 5000)), ((2000, 5000), (3000, 5000))]:
        msp.add_line(a, b, dxfattribs={"layer": "S-OPEN"})
    msp.add_arc((2500, 6000), 500, 0, 180, dxfattribs={"layer": "S-OPEN"})
    # Columns: an old-style POLYLINE rectangle 400 x 300 turned by 30 degrees about
    # (5000, 4000), a CIRCLE of 200 mm radius, and blocks.
    import math
    c, s = math.cos(math.radians(30)), math.sin(math.radians(30))
    corners = [(-200, -150), (200, -150), (200, 150), (-200, 150)]
    msp.add_polyline2d([(5000 + x * c - y * s, 4000 + x * s + y * c) for x, y in corners],
                       close=True, dxfattribs={"layer": "S-COLS"})
    msp.add_circle((8000, 6000), 200, dxfattribs={"layer": "S-COLS"})
    col = doc.blocks.new(name="COL")
    col.add_lwpolyline([(-150, -150), (150, -150), (150, 150), (-150, 150)], close=True,
                       dxfattribs={"layer": "0"})
    # 300 x 300 scaled 1.5 along x and turned by 45 degrees: 450 x 300 at 45 degrees.
    msp.add_blockref("COL", (2000, 2000),
                     dxfattribs={"layer": "S-COLS", "xscale": 1.5, "yscale": 1.0,
                                 "rotation": 45})
    # Nested: a pair of COL 1000 apart, inserted twice as large and turned by 90 degrees:
    # 600 x 600 columns at (6000, 1000) and (6000, 3000).
    pair = doc.blocks.new(name="PAIR")
    pair.add_blockref("COL", (0, 0), dxfattribs={"layer": "0"})
    pair.add_blockref("COL", (1000, 0), dxfattribs={"layer": "0"})
    msp.add_blockref("PAIR", (6000, 1000),
                     dxfattribs={"layer": "S-COLS", "xscale": 2.0, "yscale": 2.0,
                                 "rotation": 90})
    # Walls: a LINE (thickness from the mapping) and a closed rectangle 6000 x 240.
    msp.add_line((100, 100), (9900, 100), dxfattribs={"layer": "S-WALL"})
    msp.add_lwpolyline([(0, 7760), (6000, 7760), (6000, 8000), (0, 8000)], close=True,
                       dxfattribs={"layer": "S-WALL"})
    msp.add_circle((9000, 7000), 100, dxfattribs={"layer": "S-WALL"})  # not a wall
    # A beam as a LINE.
    msp.add_line((0, 4000), (4000, 4000), dxfattribs={"layer": "S-BEAM"})
    # What the mapping does not use.
    msp.add_text("Grundriss 1.OG", dxfattribs={"layer": "A-TEXT", "height": 250,
                                               "insert": (0, -1000)})
    hatch = msp.add_hatch(color=2, dxfattribs={"layer": "S-SLAB"})
    hatch.paths.add_polyline_path([(0, 0), (1000, 0), (1000, 1000)], is_closed=True)
    return doc


MAP = {
    "description": "The structural layers of the architect's floor plan",
    "layers": {
        "S-SLAB": {"kind": "slab", "fields": {"Name": "Decke 1.OG", "Thickness": 220,
                                              "TopLevel": 3000, "SecondLevel": 2780}},
        "S-OPEN": {"kind": "opening"},
        "S-COLS": {"kind": "column", "fields": {"EModul": 31000, "LagerbedZ": 1,
                                                "LagerbedRot1": 3, "LagerbedRot2": 3}},
        "S-WALL": {"kind": "wall", "fields": {"WallThickness": 200, "EModul": 5000,
                                              "LagerbedZ": 0, "LagerbedRot1": 1,
                                              "LagerbedRot2": 3}},
        "S-BEAM": {"kind": "downstand_beam", "fields": {"B": 300, "H": 600, "Bm": 300}},
    },
    "loadCases": [{"number": 1, "name": "Eigengewicht", "value": 1.35, "switch1": True}],
}


def unitless():
    doc = new_plan(insunits=0)
    doc.modelspace().add_lwpolyline([(0, 0), (10, 0), (10, 8), (0, 8)], close=True,
                                    dxfattribs={"layer": "S-SLAB"})
    return doc


def open_outline():
    doc = new_plan()
    msp = doc.modelspace()
    for a, b in [((0, 0), (5000, 0)), ((5000, 0), (5000, 4000)), ((5000, 4000), (0, 4000)),
                 ((0, 4000), (0, 100))]:  # 100 mm short of closing
        msp.add_line(a, b, dxfattribs={"layer": "S-SLAB"})
    return doc


def huge():
    doc = new_plan()
    doc.modelspace().add_lwpolyline([(0, 0), (1e300, 0), (1e300, 8000), (0, 8000)],
                                    close=True, dxfattribs={"layer": "S-SLAB"})
    return doc


def main():
    os.makedirs(TESTS, exist_ok=True)
    os.makedirs(EXAMPLES, exist_ok=True)
    floor().saveas(os.path.join(TESTS, "floor.dxf"))
    floor().saveas(os.path.join(EXAMPLES, "floor.dxf"))
    for folder in (TESTS, EXAMPLES):
        with open(os.path.join(folder, "floor-map.json"), "w") as out:
            json.dump(MAP, out, indent=1, ensure_ascii=False)
            out.write("\n")
    unitless().saveas(os.path.join(TESTS, "unitless.dxf"))
    open_outline().saveas(os.path.join(TESTS, "open-outline.dxf"))
    huge().saveas(os.path.join(TESTS, "huge.dxf"))


if __name__ == "__main__":
    main()
