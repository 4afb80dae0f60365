/*
 * Formats figures and prints them as rows of five tab-separated fields; an informing row fills its
 * last two with "-" to keep the columns aligned. Each row is flushed, so it is out even if the
 * program stops later.
 */
#include "bench/bench_rows.h"

#include <cstdio>

void PrintRow(const std::string& figure, const std::string& measured, const std::string& target, bool met)
{
    std::printf("ROW\t%s\t%s\t%s\t%s\n", figure.c_str(), measured.c_str(), target.c_str(), met ? "PASS" : "FAIL");
    std::fflush(stdout);
}

void PrintInfoRow(const std::string& figure, const std::string& measured)
{
    std::printf("ROW\t%s\t%s\t-\t-\n", figure.c_str(), measured.c_str());
    std::fflush(stdout);
}

std::string Milliseconds(double nanoseconds, int decimals)
{
    char text[32];
    // 1234567 ns with two decimals gives "1.23 ms".
    std::snprintf(text, sizeof text, "%.*f ms", decimals, nanoseconds / 1e6);
    return text;
}

std::string Times(double ratio)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2fx", ratio);
    return text;
}
