#pragma once

#include <string>

// One line of the benchmark table: a figure, what was measured, its target
// and the verdict. Every benchmark program prints its rows on standard output
// as tab-separated "ROW" lines; tools/bench.sh gathers them into one table.
void PrintRow(const std::string& figure, const std::string& measured, const std::string& target, bool met);
// A row that only informs: a figure without a target of its own.
void PrintInfoRow(const std::string& figure, const std::string& measured);

// "1.23 ms" from nanoseconds, with the given number of decimals.
std::string Milliseconds(double nanoseconds, int decimals = 2);
// "2.41x" for a ratio.
std::string Times(double ratio);
