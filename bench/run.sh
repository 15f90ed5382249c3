#!/usr/bin/env bash
# Measures the release program against the floor (bench/floor.c: the three writes of a run with
# the program's name alone, nothing more), side by side in one run: instructions with callgrind,
# which repeat exactly on a noisy machine, and whole-process wall time with hyperfine, as medians.
#
#   bench/run.sh [--inherit-environment] [--runs N]
#
# Both run in an empty environment unless --inherit-environment is given: glibc's start-up reads
# the environment, so a larger one adds the same cost to both programs and lowers the ratios.
set -euo pipefail
cd "$(dirname "$0")/.."

environment=(env -i)
runs=2000
rounds=5
while (($#)); do
    case "$1" in
        --inherit-environment) environment=(env) ;;
        --runs) runs="$2"; shift ;;
        *) echo "usage: bench/run.sh [--inherit-environment] [--runs N]" >&2; exit 2 ;;
    esac
    shift
done

for tool in valgrind hyperfine; do
    command -v "$tool" >/dev/null || { echo "bench: $tool is missing (apt-get install $tool)" >&2; exit 1; }
done

cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
program=build/bench/reverse-puzzle
floor=build/bench/bench/floor

# The heaviest road: 202 entries, the seed 704 at index 15 (its tiles print the extra line) and a
# range of four values, so nine writes.
many=(7 11 0 0 0 0 0 0 0 0 0 0 0 0 704)
while ((${#many[@]} < 201)); do many+=(0); done

instructions() {
    local out
    out=$(mktemp)
    "${environment[@]}" "$(command -v valgrind)" --tool=callgrind --callgrind-out-file="$out" \
        "$@" >/dev/null 2>&1
    awk '/^(summary|totals):/ { print $2; exit }' "$out"
    rm -f "$out"
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { printf "%.1f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The median, in microseconds, of the command that starts with $1 in hyperfine's CSV $2.
medianOf() { awk -F, -v command="$1" 'NR > 1 && index($1, command) == 1 { print $4 * 1e6 }' "$2"; }

# Median wall times in microseconds, the floor's and then the program's. hyperfine times one command
# after the other, so it runs in rounds that alternate the order, and the median of the round
# medians is given: a load that comes and goes then falls on both alike.
medians() {
    local csv log floorTimes programTimes round
    csv=$(mktemp) log=$(mktemp) floorTimes=$(mktemp) programTimes=$(mktemp)
    for ((round = 0; round < rounds; round++)); do
        local commands=("$floor $*" "$program $*")
        ((round % 2)) && commands=("$program $*" "$floor $*")
        "${environment[@]}" "$(command -v hyperfine)" --shell=none --warmup 100 \
            --runs "$((runs / rounds))" --export-csv "$csv" "${commands[@]}" >/dev/null 2>"$log" ||
            { cat "$log" >&2; exit 1; }
        medianOf "$floor" "$csv" >>"$floorTimes"
        medianOf "$program" "$csv" >>"$programTimes"
    done
    echo "$(median <"$floorTimes") $(median <"$programTimes")"
    rm -f "$csv" "$log" "$floorTimes" "$programTimes"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
verdict() { awk -v r="$1" -v t="$2" 'BEGIN { print (r <= t ? "met" : "missed") }'; }

printf '%-14s %12s %12s %6s %7s | %10s %10s %6s %7s\n' case "floor Ir" "program Ir" ratio "<=1.5x" \
    "floor us" "program us" ratio "<=1.1x"
measure() {
    local name="$1"
    shift
    local floorIr programIr floorUs programUs irRatio usRatio
    floorIr=$(instructions "$floor" "$@")
    programIr=$(instructions "$program" "$@")
    read -r floorUs programUs <<<"$(medians "$@")"
    irRatio=$(ratio "$programIr" "$floorIr")
    usRatio=$(ratio "$programUs" "$floorUs")
    printf '%-14s %12d %12d %6s %7s | %10s %10s %6s %7s\n' "$name" "$floorIr" "$programIr" \
        "$irRatio" "$(verdict "$irRatio" 1.5)" "$floorUs" "$programUs" "$usRatio" \
        "$(verdict "$usRatio" 1.1)"
}
measure "name alone"
measure "202 entries" "${many[@]}"
