#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every source file of the
# project, the benchmarks and the picture-writing tests included. Not run by
# ./test. It uses a configuration of its own, without precompiled headers, so
# that each file is checked with the headers it names itself.
#   scripts/tidy.sh                 every file
#   scripts/tidy.sh client/shell    the files whose path matches
# Ends with status 1 when a check reports something.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh tidy

build=build/tidy
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON \
  -DZELVAR_BENCH=ON -DZELVAR_CAPTURAS=ON >/dev/null
# The sources the build generates (Designer forms, meta-object code).
mapfile -t generated < <(ninja -C "$build" -t targets all | sed -n 's/^\([A-Za-z]*_autogen\): .*/\1/p')
ninja -C "$build" "${generated[@]}" >/dev/null

root=$(pwd)
files="^${root}/(bench|client|common|platform|server|tests)/.*${1:-}"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
run-clang-tidy -quiet -p "$build" -j "$(nproc)" "$files" >"$out" 2>/dev/null || true
# Only the findings, each with its source line, without the tool's progress.
grep -E '^/.*: (warning|error): ' -A3 "$out" | grep -v '^--$' || true
if grep -qE '^/.*: (warning|error): ' "$out"; then
  echo "clang-tidy: $(grep -cE '^/.*: (warning|error): ' "$out") findings" >&2
  exit 1
fi
echo "clang-tidy: no findings"
