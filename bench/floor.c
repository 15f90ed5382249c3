/* The least a run with the program's name alone can cost: its three lines, one write each, with
   nothing worked out. The benchmark compares reverse-puzzle against this. */
#include <unistd.h>

static void writeLine(const char* text, size_t size) {
    /* Ignored, as the program ignores a failed write. */
    (void)!write(STDOUT_FILENO, text, size);
}

int main(void) {
    static const char banner[] = ".:[ Welcome to Brimcastle Reverse Puzzle ]:.\n";
    static const char instruction[] = "Send solving problem name as flag to complete the task.\n";
    static const char verdict[] = "Result: OK\n";
    writeLine(banner, sizeof banner - 1);
    writeLine(instruction, sizeof instruction - 1);
    writeLine(verdict, sizeof verdict - 1);
    return 0;
}
