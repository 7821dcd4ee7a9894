#pragma once

#include <benchmark/benchmark.h>
#include <optional>
#include <string>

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
