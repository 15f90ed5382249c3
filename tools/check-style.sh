#!/usr/bin/env bash
# Fails on a format or clang-tidy finding in the project's own sources (src/, tests/, fuzz/,
# bench/). Formatting is checked on every such file; clang-tidy only sees the files that the Linux
# build compiles, as it needs their compile commands (build/tidy, configured here with clang).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

# Tracked files and new ones that git does not ignore, so a check before a commit sees them too.
mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- src tests fuzz bench |
    grep -E '\.(c|cpp|h)$' | sort -u)

status=0
echo "check-style: clang-format on ${#sources[@]} files"
clang-format --dry-run --Werror "${sources[@]}" || status=1

cmake -S . -B build/tidy -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DPUZZLE_FUZZ=ON -DPUZZLE_BENCH=ON >/dev/null
mapfile -t compiled < <(for file in "${sources[@]}"; do
    grep -qF "\"file\": \"$root/$file\"" build/tidy/compile_commands.json && echo "$root/$file"
done)
echo "check-style: clang-tidy on ${#compiled[@]} files"
log=$(mktemp)
printf '%s\0' "${compiled[@]}" |
    xargs -0 -n 1 -P "$(nproc)" clang-tidy -p build/tidy --quiet \
        --header-filter="^$root/(src|tests|fuzz|bench)/" >"$log" 2>&1 || status=1
# What clang-tidy counts in headers it does not report on is noise here.
grep -v -E '^[0-9]+ warnings? generated\.$' "$log" || true
rm -f "$log"

exit "$status"
