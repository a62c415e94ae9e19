#!/usr/bin/env bash
# Remakes the fuzz targets' seed corpora (tests/fuzz/corpus) from our own test data: the
# solver's fixtures, the example scenes, and what the built programs make of them.
# Usage: scripts/fuzz-seeds.sh BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: fuzz-seeds.sh BUILD_DIR}
corpus="$root/tests/fuzz/corpus"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
solver="$build/bin/KDPlt.exe"
femplt="$build/tools/femplt/femplt"

rm -rf "$corpus"
mkdir -p "$corpus"/{mesh_file,error_file,solver_input,results_file,element_record,object_codec,drawing_file,scene}

cp "$root"/tests/tools/kdplt/fixtures/*.asc "$corpus/solver_input/"
cp "$root"/examples/*.json "$corpus/scene/"

# Mesh and results files: the small fixtures meshed coarse enough to keep the seeds small.
for input in rectangle l_shape flat_slab_on_walls; do
  mkdir -p "$work/$input"
  "$solver" /A "$root/tests/tools/kdplt/fixtures/$input.asc" /MESH "$work/$input/mesh.msh" \
    >/dev/null 2>&1 || true
  sed 's/^FEM_SIZE .*/FEM_SIZE 300 150/' "$root/tests/tools/kdplt/fixtures/$input.asc" >"$work/$input/coarse.asc"
  "$solver" /A "$work/$input/coarse.asc" /MESH "$work/$input/results-mesh.msh" \
    /RESULTS "$work/$input/slab.asf" >/dev/null 2>&1 || true
  [ -f "$work/$input/mesh.msh" ] && cp "$work/$input/mesh.msh" "$corpus/mesh_file/$input.msh"
  [ -f "$work/$input/mesh.mer" ] && { printf '\001'; cat "$work/$input/mesh.mer"; } >"$corpus/error_file/$input-mesh.mer"
  [ -f "$work/$input/slab.aer" ] && { printf '\000'; cat "$work/$input/slab.aer"; } >"$corpus/error_file/$input-results.aer"
done
# A complete results file of two elements: the solver's own are too big to fuzz well.
cat >"$corpus/results_file/two-elements.asf" <<'ASF'
SLAB_RESULTS 1
THEORY THIN
NODES 6
1 0 0
2 200 0
3 400 0
4 0 200
5 200 200
6 400 200
ELEMENTS 2
1 4 1 2 5 4
2 4 2 3 6 5
LOADCASES 1
LOADCASE 1 1 1 1.35 'Dead load'
TOTALS 40 40 40 0 40
DISPLACEMENTS 6
1 0 0 0
2 -0.1 0.001 0
3 0 0 0
4 0 0 0
5 -0.1 -0.001 0
6 0 0 0
ELEMENT_FORCES 2
1 5 1 0.5 2 0.1
2 5 1 -0.5 -2 0.1
CORNER_FORCES 2
1 4 1 1 0 0 0 2 2 0 0 0 3 3 0 0 0 4 4 0 0 0
2 4 1 1 0 0 0 2 2 0 0 0 3 3 0 0 0 4 4 0 0 0
REACTIONS 2
COLUMN 1 1 20 0 0
1 0 0 20 0 0 0 0
WALL 2 2 20 0 0
3 400 0 10 0 0 200 5
6 400 200 10 0 0 200 5
END_LOADCASE
END
ASF
# A mesh error file with points: the self-crossing outline.
mkdir -p "$work/bow_tie"
"$solver" /A "$root/tests/tools/kdplt/fixtures/bow_tie.asc" /MESH "$work/bow_tie/mesh.msh" >/dev/null 2>&1 || true
{ printf '\001'; cat "$work/bow_tie/mesh.mer"; } >"$corpus/error_file/bow_tie-mesh.mer"

# A drawing of each example (unmeshed, to keep it small), and the byte forms stored in it.
for scene in "$root"/examples/*.json; do
  name=$(basename "$scene" .json)
  "$femplt" init "$work/$name.db" >/dev/null
  "$femplt" add "$work/$name.db" "$scene" >/dev/null
  cp "$work/$name.db" "$corpus/drawing_file/$name.db"
done
/usr/bin/python3 - "$work" "$corpus" <<'PY'
import glob, os, sqlite3, sys
work, corpus = sys.argv[1], sys.argv[2]
kinds = {"CKTA_BIE_Macro": 0, "CKTA_BIE_MacroSlide": 1, "CKTA_BIE_MacroPlacement": 2,
         "CKTA_BasisElementGroup": 3, "CKTA_BasisText": 4, "CKTA_BasisFilling": 5}
seen = set()
for path in sorted(glob.glob(os.path.join(work, "*.db"))):
    db = sqlite3.connect(path)
    for oid, cls, style, geometry in db.execute("SELECT id, class, style, geometry FROM objects"):
        if cls in kinds and (cls, len(style)) not in seen and len(style) < 4096:
            seen.add((cls, len(style)))
            open(os.path.join(corpus, "object_codec", f"style-{cls}-{oid}"), "wb").write(bytes([128 + kinds[cls]]) + style)
        if geometry and ("geometry", len(geometry)) not in seen and len(geometry) < 4096:
            seen.add(("geometry", len(geometry)))
            open(os.path.join(corpus, "object_codec", f"geometry-{oid}"), "wb").write(bytes([0]) + geometry)
# Element records: the target's first byte chooses the class; each record goes with every
# class, so that its own class is among them.
records = set()
for path in sorted(glob.glob(os.path.join(work, "*.db"))):
    db = sqlite3.connect(path)
    records.update(bytes(v) for (v,) in db.execute("SELECT value FROM attributes WHERE number = 610"))
for n, record in enumerate(sorted(records)):
    for element_class in range(17):
        open(os.path.join(corpus, "element_record", f"record-{n}-class-{element_class}"), "wb").write(bytes([element_class]) + record)
PY
echo "corpora in $corpus:"
for d in "$corpus"/*; do echo "  $(basename "$d"): $(ls "$d" | wc -l) files"; done
