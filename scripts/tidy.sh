#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every source file of the
# project, the benchmarks and the picture-writing tests included. Not run by
# ./test. It uses a configuration of its own that compiles file by file (no
# unity batches), so that each file is checked alone with the headers it names.
#   scripts/tidy.sh                 every file
#   scripts/tidy.sh client/shell    the files whose path (from the top) holds the text
# Ends with status 1 when a check reports something, and also when clang-tidy
# fails on a file (a file it cannot compile, a crash), or when no file matches.
set -euo pipefail
# A step of this script that fails ends it with status 1, never in silence.
trap 'echo "clang-tidy: scripts/tidy.sh failed at line $LINENO" >&2' ERR
cd "$(dirname "$0")/.."
scripts/deps.sh tidy

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

build=build/tidy
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELVAR_UNITY_BUILD=OFF \
  -DZELVAR_BENCH=ON -DZELVAR_CAPTURAS=ON >/dev/null
# The sources the build generates (Designer forms, meta-object code); a
# failure there is shown.
mapfile -t generated < <(ninja -C "$build" -t targets all | sed -n 's/^\([A-Za-z]*_autogen\): .*/\1/p')
ninja -C "$build" "${generated[@]}" >"$logs/generated.log" 2>&1 || {
  tail -n 30 "$logs/generated.log" >&2
  false
}

root=$(pwd)
mapfile -t files < <(sed -n 's/^ *"file": "\(.*\)",\?$/\1/p' "$build/compile_commands.json" |
  grep -E "^${root}/(bench|client|common|platform|server|tests)/" | sort -u |
  while read -r f; do case "${f#"$root"/}" in *"${1:-}"*) echo "$f" ;; esac; done)
if [ ${#files[@]} -eq 0 ]; then
  echo "clang-tidy: no source file matches '${1:-}'" >&2
  exit 1
fi

# One clang-tidy per file, as many at once as there are processors to use. Each
# file leaves its output (without colour, whatever the terminal) and its exit
# status; every finding counts as an error, so a status of 0 means a clean file.
export build logs
printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 1 bash -c '
  log="$logs/$(printf %s "$1" | md5sum | cut -c1-32)"
  printf %s "$1" >"$log.file"
  status=0
  clang-tidy --use-color=false --quiet --warnings-as-errors="*" -p "$build" "$1" >"$log.out" 2>&1 ||
    status=$?
  echo "$status" >"$log.status"
' tidy

finding='^[^ ]+:[0-9]+:[0-9]+: (warning|error): '
# The findings, each once (a finding in a header comes from every file that
# includes it), each with the lines that show its source.
for out in "$logs"/*.out; do
  awk -v re="$finding" '
    $0 ~ re { key = $0; show = !(key in seen); seen[key] = 1; n = 0; if (show) print; next }
    /^[^ ]+:[0-9]+:[0-9]+: note: / { show = 0 }
    show && n < 3 { print; n++ }
  ' "$out"
done | awk -v re="$finding" '$0 ~ re { show = !($0 in seen); seen[$0] = 1 } show'
count=$(cat "$logs"/*.out | { grep -E "$finding" || true; } | sort -u | wc -l)

# Files where clang-tidy ended badly without reporting a finding: a crash, a
# file it could not read, an option it refused.
failed=()
for name in "$logs"/*.file; do
  log=${name%.file}
  status=$(cat "$log.status" 2>/dev/null || echo "none")
  if [ "$status" != 0 ] && ! grep -qE "$finding" "$log.out"; then
    failed+=("$(cat "$name")")
    echo "clang-tidy failed (status $status) on $(cat "$name"):" >&2
    tail -n 20 "$log.out" >&2
  fi
done
if [ "$(ls "$logs"/*.file | wc -l)" -ne ${#files[@]} ]; then
  echo "clang-tidy: ran on $(ls "$logs"/*.file | wc -l) of ${#files[@]} files" >&2
  exit 1
fi

if [ "$count" -gt 0 ] || [ ${#failed[@]} -gt 0 ]; then
  echo "clang-tidy: $count findings, ${#failed[@]} files not checked, in ${#files[@]} files" >&2
  exit 1
fi
echo "clang-tidy: no findings in ${#files[@]} files"
