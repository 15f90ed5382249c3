#!/usr/bin/env bash
# Builds the fuzz targets and runs each for a bounded time from its committed seed corpus, under
# the address and undefined-behaviour sanitizers. Fails on the first finding, whose input is kept
# in build/fuzz/findings/.
#
#   fuzz/run.sh [seconds per target, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz >/dev/null
mkdir -p build/fuzz/findings

for name in decimal run; do
    # New inputs go to a scratch folder, so a run never changes the committed corpus.
    scratch=$(mktemp -d)
    echo "fuzz: $name for ${seconds}s"
    if ! "build/fuzz/fuzz/${name}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="build/fuzz/findings/${name}-" "$scratch" "fuzz/corpus/$name" \
        >"build/fuzz/$name.log" 2>&1; then
        tail -n 40 "build/fuzz/$name.log"
        rm -rf "$scratch"
        echo "fuzz: $name found a fault; its input is in build/fuzz/findings/" >&2
        exit 1
    fi
    grep -E '^stat::number_of_executed_units' "build/fuzz/$name.log" || true
    rm -rf "$scratch"
done
