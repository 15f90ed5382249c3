#pragma once

#include <cstdio>
#include <cstdlib>

// A broken rule is a finding: say which and stop, so that libFuzzer keeps the input.
inline void check(bool holds, const char* rule) {
    if (holds) return;
    std::fprintf(stderr, "broken: %s\n", rule);
    std::abort();
}
