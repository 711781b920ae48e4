#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <utility>

// The console report, followed by the ratio a goal is about: the time of the
// measured benchmark over the time of its baseline in the same run (the mean
// of repetitions where there are any, else the single run).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter(std::string baseline, std::string measured, std::string label, double goal)
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular),
          baseline_(std::move(baseline)), measured_(std::move(measured)), label_(std::move(label)),
          goal_(goal)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const std::string& name = run.run_name.function_name;
            const bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
            if (mean || (run.run_type == Run::RT_Iteration && !means_.count(name)))
                times_[name] = run.GetAdjustedRealTime();
            if (mean)
                means_.insert(name);
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto bare = times_.find(baseline_);
        const auto measured = times_.find(measured_);
        if (bare != times_.end() && measured != times_.end() && bare->second > 0)
            std::printf("\n%s = %.2f (goal: at most %g)\n", label_.c_str(), measured->second / bare->second,
                        goal_);
    }

private:
    std::string baseline_;
    std::string measured_;
    std::string label_;
    double goal_;
    std::map<std::string, double> times_;
    std::set<std::string> means_;
};

// The median of the samples of an interleaved benchmark (0 for none).
inline double median(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// The console report of a benchmark that measures the floor and the measured
// work in turn within each iteration and keeps the medians in its counters
// "bare_ms" and `measuredCounter`, and their quotient in "ratio"; followed by
// the two medians and the ratio the goal is about.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    MedianReporter(std::string bareLabel, std::string measuredLabel, std::string measuredCounter, double goal)
        : bareLabel_(std::move(bareLabel)), measuredLabel_(std::move(measuredLabel)),
          measuredCounter_(std::move(measuredCounter)), goal_(goal)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            const auto value = [&](const std::string& name) {
                const auto it = run.counters.find(name);
                return it == run.counters.end() ? 0.0 : double(it->second);
            };
            std::printf("\nmedians: %s %.2f ms, %s %.2f ms\n%s / bare = %.2f (goal: at most %g)\n",
                        bareLabel_.c_str(), value("bare_ms"), measuredLabel_.c_str(), value(measuredCounter_),
                        measuredLabel_.c_str(), value("ratio"), goal_);
        }
    }

private:
    std::string bareLabel_;
    std::string measuredLabel_;
    std::string measuredCounter_;
    double goal_;
};
