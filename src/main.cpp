/*
 * Connects the puzzle to the real process: standard output is prepared before any write, and the
 * exit status is 0 whatever the verdict.
 */
#include "platform/platform.h"
#include "puzzle.h"

namespace {

class StandardOutput final : public puzzle::Console {
public:
    void write(std::string_view text) override { platform::writeStandardOutput(text); }
};

}  // namespace

int main(int argc, char** argv) {
    platform::prepareStandardOutput();
    const puzzle::Arguments arguments = platform::argumentList(argc, argv);
    StandardOutput console;
    puzzle::runPuzzle(console, arguments, platform::clockNanoseconds);
    return 0;
}
