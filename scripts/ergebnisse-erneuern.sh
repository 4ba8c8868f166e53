#!/usr/bin/env bash
# Writes the expected result files of the milk-recording report (tests/data/milkrecording/ergebnisse)
# anew from a run of their test, for a change of the report that is meant. Read the changed files
# through (git diff) before committing them.
#   bash scripts/ergebnisse-erneuern.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake --build "$build" -j4 --target test_milkrecording
ist="$build/tests/milkrecording/mlpbericht_ist"
rm -rf "$ist"
# The run fails where the files differ; the files it made are what is wanted here.
QT_QPA_PLATFORM=offscreen "$build/tests/milkrecording/test_milkrecording" --gtest_filter='Arten/MlpBerichtDatei.*' >/dev/null || true
shopt -s nullglob
files=("$ist"/mlpbericht_art*.txt)
if [ ${#files[@]} -eq 0 ]; then
  echo "Der Testlauf hat keine Ergebnisdateien hinterlassen ($ist)." >&2
  exit 1
fi
cp "${files[@]}" tests/data/milkrecording/ergebnisse/
git status --short tests/data/milkrecording/ergebnisse
