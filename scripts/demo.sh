#!/usr/bin/env bash
# The main job on a fresh machine: install what is missing, build femplt and the
# stand-in mesher/solver, put an example slab into a new drawing, mesh and compute it,
# draw it into a PNG and tell where it is and what it holds.
# Usage: scripts/demo.sh [example.json] [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
example=$(realpath "${1:-$root/examples/l-shaped-office-slab.json}")
build=${2:-$root/build}

"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja
cmake --build "$build" --target femplt kdplt -j "$(nproc)"

femplt="$build/tools/femplt/femplt"
out="$build/demo"
mkdir -p "$out"
# The build's own KDPlt.exe, whatever a registry file of this user says.
export FEMPLT_REGISTRY="$out/no-registry"
name=$(basename "$example" .json)
drawing="$out/$name.ndw"
picture="$out/$name.png"

"$femplt" init "$drawing" --force
"$femplt" add "$drawing" "$example"
"$femplt" check "$drawing"
"$femplt" mesh "$drawing"
"$femplt" results "$drawing"
"$femplt" render "$drawing" -o "$picture"
"$femplt" render "$drawing" -o "$out/$name-mx.png" --result mx --case 1
"$femplt" report "$drawing" -o "$out/$name-report.pdf"

echo
echo "drawing: $drawing"
echo "picture: $picture"
echo "moments: $out/$name-mx.png"
echo "report:  $out/$name-report.pdf"
"$femplt" list "$drawing" | grep -E '^(#|[^ ].*FEM placements)'
