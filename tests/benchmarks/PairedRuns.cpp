#include "PairedRuns.h"

#include <algorithm>
#include <cstdlib>

void PairedRuns::Add(double baseline, double measured)
{
    m_Baseline.push_back(baseline);
    m_Measured.push_back(measured);
}

double PairedRuns::Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void PairedRuns::Report(benchmark::State& state, const std::string& name) const
{
    std::vector<double> ratios;
    for (size_t i = 0; i < m_Measured.size(); ++i)
        if (m_Baseline[i] > 0)
            ratios.push_back(m_Measured[i] / m_Baseline[i]);
    if (ratios.empty())
        return;
    state.counters[name + "_ratio"] = Median(ratios);
    state.counters[name + "_ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters[name + "_ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
    state.counters[name + "_base"] = Median(m_Baseline);
    state.counters[name] = Median(m_Measured);
    double load[1] = {0};
    if (getloadavg(load, 1) == 1)
        state.counters["load1"] = load[0];
}
