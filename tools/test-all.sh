#!/usr/bin/env bash
# On Debian 12: installs what the tests need that is missing, then builds and passes every test,
# the unit and end-to-end tests, the same suite under the address and undefined-behaviour
# sanitizers, and the Windows build's suite under wine.
#
#   tools/test-all.sh
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-missing.sh cmake make g++ googletest clang libclang-rt-14-dev \
    g++-mingw-w64-x86-64-posix wine wine64

cmake --workflow --preset default
cmake --workflow --preset sanitize
cmake --workflow --preset windows
