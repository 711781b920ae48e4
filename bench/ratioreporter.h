#pragma once

#include <benchmark/benchmark.h>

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
