#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "puzzle.h"

// Keeps every print apart, so tests see both the bytes and how they were cut into writes.
class RecordingConsole final : public puzzle::Console {
public:
    void write(std::string_view text) override { writes.emplace_back(text); }

    std::string text() const {
        std::string all;
        for (const auto& piece : writes) all += piece;
        return all;
    }

    std::vector<std::string> writes;
};
