// Output options for the benchmarks' own console reporters. Constructed
// without options, benchmark::ConsoleReporter colours its output wherever it
// goes, so a log file or a pipe fills with escape codes; the library's own
// reporter colours only a terminal (its --benchmark_color=auto). Ours derive
// from `frostrun::bench::ConsoleReporter`, which asks for these options, so a
// new reporter cannot forget them.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace frostrun::bench {

/// Tabular counters, coloured only when standard output is a terminal.
inline benchmark::ConsoleReporter::OutputOptions consoleOptions() {
#ifdef _WIN32
    const bool terminal = _isatty(_fileno(stdout)) != 0;
#else
    const bool terminal = isatty(fileno(stdout)) != 0;
#endif
    return terminal ? benchmark::ConsoleReporter::OO_ColorTabular : benchmark::ConsoleReporter::OO_Tabular;
}

/// The library's console reporter with `consoleOptions()`: the base of every
/// reporter of ours.
class ConsoleReporter : public benchmark::ConsoleReporter {
public:
    ConsoleReporter() : benchmark::ConsoleReporter(consoleOptions()) {}
};

}  // namespace frostrun::bench
