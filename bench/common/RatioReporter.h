// Runs a benchmark program and prints the ratio of two of its benchmarks' mean times.
#pragma once

#include <benchmark/benchmark.h>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace Bench
{

// The console report, keeping each benchmark function's mean real time per iteration.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
            {
                _times[run.run_name.function_name] = run.GetAdjustedRealTime();
                _cpuTimes[run.benchmark_name()] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints "<label>: <ratio>" when both benchmarks ran.
    void PrintRatio(const std::string& measured, const std::string& floor, const std::string& label) const
    {
        const auto top = _times.find(measured);
        const auto bottom = _times.find(floor);
        if (top != _times.end() && bottom != _times.end() && bottom->second > 0)
        {
            std::cout << label << ": " << top->second / bottom->second << "\n";
        }
    }

    // Prints "<label>: <ratio>" of the CPU times of two runs named in full ("Scene/8/process_time").
    void PrintCpuRatio(const std::string& measured, const std::string& floor, const std::string& label) const
    {
        const auto top = _cpuTimes.find(measured);
        const auto bottom = _cpuTimes.find(floor);
        if (top != _cpuTimes.end() && bottom != _cpuTimes.end() && bottom->second > 0)
        {
            std::cout << label << ": " << top->second / bottom->second << "\n";
        }
    }

private:
    std::map<std::string, double> _times;
    std::map<std::string, double> _cpuTimes;
};

// The whole main of a program whose result is `measured` against its `floor`.
inline int RunWithRatio(int argc, char** argv, const std::string& measured, const std::string& floor,
                        const std::string& label)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio(measured, floor, label);
    benchmark::Shutdown();
    return 0;
}

} // namespace Bench
