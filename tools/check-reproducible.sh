#!/usr/bin/env bash
# Builds the program of one commit (default HEAD) twice, from clean copies of the tree in two
# folders at different depths, for Linux and for Windows, and fails unless each pair is the same
# bytes.
#
#   tools/check-reproducible.sh [commit]
set -euo pipefail
cd "$(dirname "$0")/.."
commit="${1:-HEAD}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
first="$scratch/a"
second="$scratch/b/a/longer/path"
for tree in "$first" "$second"; do
    mkdir -p "$tree"
    git archive "$commit" | tar -x -C "$tree"
done

status=0
for preset in default windows; do
    for tree in "$first" "$second"; do
        (cd "$tree" && cmake --preset "$preset" >/dev/null &&
            cmake --build --preset "$preset" --target reverse-puzzle >/dev/null)
    done
    program=reverse-puzzle
    [[ -e "$first/build/$preset/$program" ]] || program=reverse-puzzle.exe
    if cmp "$first/build/$preset/$program" "$second/build/$preset/$program"; then
        echo "check-reproducible: $preset: $program the same in both folders"
    else
        status=1
    fi
done
exit "$status"
