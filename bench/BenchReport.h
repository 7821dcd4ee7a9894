#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Ratios are taken from the median of three runs of each benchmark, made in the same program
// run: `medianOfThree` sets a benchmark up so, and `ratioName` gives the name a reporter keeps
// a result under — the benchmark's name with its arguments (without the iteration and
// repetition settings) for the median, nothing for the single runs and the other aggregates.
// A benchmark that is run once gives its own run.
inline benchmark::internal::Benchmark* medianOfThree(benchmark::internal::Benchmark* b)
{
    return b->Repetitions(3)->ReportAggregatesOnly(true);
}

inline std::optional<std::string> ratioName(const benchmark::BenchmarkReporter::Run& run)
{
    using Run = benchmark::BenchmarkReporter::Run;
    if (run.run_type == Run::RT_Aggregate ? run.aggregate_name != "median" : run.repetitions > 1)
        return std::nullopt;
    std::string name = run.run_name.function_name;
    if (!run.run_name.args.empty())
        name += "/" + run.run_name.args;
    return name;
}

// Console output that also keeps, under `ratioName`, the real and CPU time of each median (in the
// benchmark's unit) and its counters ("benchmark:counter"), for a reporter's goals at the end.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const auto name = ratioName(r);
            if (!name)
                continue;
            m_times[*name] = { r.GetAdjustedRealTime(), r.GetAdjustedCPUTime() };
            for (const auto& [counter, value] : r.counters)
                m_counters[*name + ":" + counter] = value.value;
        }
    }

protected:
    std::map<std::string, std::pair<double, double>> m_times; // real, CPU
    std::map<std::string, double> m_counters;
};
