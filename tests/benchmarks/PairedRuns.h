#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// Figures of a piece of work and of its bare baseline, measured in pairs one
// right after the other. The machine is shared and its load changes from one
// second to the next, so each pair gives one ratio, and the figures reported
// are the median of the ratios with their range, beside the medians of both
// sides and the machine's load average.
class PairedRuns
{
public:
    void Add(double baseline, double measured);

    // Counters <name>_ratio, <name>_ratio_min, <name>_ratio_max, <name>_base
    // and <name> (the medians of both sides, in the units given to Add), and
    // load1 (the one-minute load average at the end).
    void Report(benchmark::State& state, const std::string& name) const;

    static double Median(std::vector<double> values);

private:
    std::vector<double> m_Baseline;
    std::vector<double> m_Measured;
};
