#!/usr/bin/env bash
# Runs every fuzz target of a VORN_FUZZ build for SECONDS each, all at once,
# each from a scratch copy of its committed seed corpus (the corpus in the
# repository is never changed). Fails when any target finds a crash, a leak, a
# sanitizer report, a slow input or an out-of-memory; the input is printed as
# hex and kept in the findings folder, to become a test.
#
#   fuzz/run.sh BUILD [SECONDS]        (default 60)
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:?usage: fuzz/run.sh BUILD [SECONDS]}
seconds=${2:-60}
findings="$build/fuzz/findings"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$findings"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:halt_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp"

# Flags of one target. PlayLoadFuzz: each input runs the whole game, which
# reaches some 19,000 coverage features, and weighing every one of them for
# the corpus's entropy took more time than the input itself (about half as
# many inputs a second).
declare -A flags=([PlayLoadFuzz]="-entropic=0")

names=()
pids=()
for src in "$root"/fuzz/*Fuzz.cpp; do
  name=$(basename "$src" .cpp)
  program="$build/fuzz/$name"
  if [[ ! -x "$program" ]]; then
    echo "fuzz: $program is missing; build with -DVORN_FUZZ=ON" >&2
    exit 1
  fi
  mkdir -p "$work/$name"
  cp "$root/fuzz/corpus/$name"/* "$work/$name/"
  # -timeout: one input may take at most 10 s; -rss_limit_mb: and at most
  # 2 GiB, which also caps any single allocation.
  "$program" "$work/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$findings/$name-" -print_final_stats=1 ${flags[$name]:-} >"$work/$name.log" 2>&1 &
  names+=("$name")
  pids+=($!)
done

status=0
failed=0
for i in "${!names[@]}"; do
  name=${names[$i]}
  if wait "${pids[$i]}"; then
    runs=$(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$work/$name.log" | grep -Eo '[0-9]+$')
    echo "fuzz $name: passed, ${runs:-?} inputs in ${seconds} s"
  else
    status=1
    failed=$((failed + 1))
    echo "fuzz $name: FAILED"
    grep -E -m1 -A30 "ERROR: |runtime error:|fuzz check failed|Test unit written" "$work/$name.log" | head -60
    for artifact in "$findings/$name"-*; do
      [[ -f "$artifact" ]] || continue
      echo "input kept as $artifact:"
      od -A x -t x1z -v "$artifact" | head -32
    done
  fi
done
echo "fuzz: $((${#names[@]} - failed)) passed, $failed failed"
exit "$status"
