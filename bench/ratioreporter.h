#pragma once

#include "common/heaptuning.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

// How the benchmarks report: every figure a goal is about is a ratio of the
// pass to the bare I/O of the same rows measured in the same run, the median
// of at least five repetitions, printed with its range and the goal of
// bench/goals.h.

// The median of some samples (0 for none).
inline double median(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const size_t n = samples.size();
    return n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
}

// One ratio line: the median of `measured` over the median of `baseline`.
struct RatioLine {
    std::string baseline;
    std::string measured;
    std::string label;
    double goal;
};

inline void printRatioLine(const std::string& label, double ratio, double low, double high, int repetitions,
                           double bareMs, double measuredMs, double goal)
{
    std::printf("%s = %.2f (range %.2f-%.2f, %d repetitions; medians %.1f ms / %.1f ms bare; goal: at most %g)%s\n",
                label.c_str(), ratio, low, high, repetitions, measuredMs, bareMs, goal,
                ratio > goal ? "  ABOVE THE GOAL" : "");
}

// The console report of benchmarks run as repetitions (see runBenchmarks),
// followed by one ratio line for each pair: the median time of the measured
// benchmark over the median of its baseline, and the range of the ratios of
// the repetitions taken pairwise (the n-th of one with the n-th of the other,
// which random interleaving runs close together).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<RatioLine> lines)
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular), lines_(std::move(lines))
    {
    }
    RatioReporter(std::string baseline, std::string measured, std::string label, double goal)
        : RatioReporter(std::vector<RatioLine>{{std::move(baseline), std::move(measured), std::move(label), goal}})
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                times_[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n");
        for (const RatioLine& line : lines_) {
            const auto bare = times_.find(line.baseline);
            const auto measured = times_.find(line.measured);
            if (bare == times_.end() || measured == times_.end() || median(bare->second) <= 0) {
                std::printf("%s: not measured\n", line.label.c_str());
                continue;
            }
            const std::vector<double>& b = bare->second;
            const std::vector<double>& m = measured->second;
            std::vector<double> ratios;
            for (size_t i = 0; i < std::min(b.size(), m.size()); ++i)
                ratios.push_back(b[i] > 0 ? m[i] / b[i] : 0);
            const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
            printRatioLine(line.label, median(m) / median(b), *low, *high, int(ratios.size()), median(b), median(m),
                           line.goal);
        }
    }

private:
    std::vector<RatioLine> lines_;
    std::map<std::string, std::vector<double>> times_;
};

// Samples of a floor and of the measured passes taken in turn within each
// iteration of one benchmark, so that a change of the machine's load weighs
// on all of them alike. publish() splits the iterations into five consecutive
// repetitions and keeps, for each pass, the median of all its samples over
// the median of the floor's, and the lowest and highest ratio of the
// repetitions, in the state's counters (read by PairedReporter).
class PairedSamples {
public:
    static constexpr int kRepetitions = 5;

    void addBare(double ms) { bare_.push_back(ms); }
    void add(const std::string& key, double ms) { measured_[key].push_back(ms); }
    const std::vector<double>& samples(const std::string& key) const { return measured_.at(key); }

    void publish(benchmark::State& state) const
    {
        state.counters["bare_ms"] = median(bare_);
        for (const auto& [key, samples] : measured_) {
            state.counters[key + "_ms"] = median(samples);
            if (median(bare_) <= 0)
                continue;
            state.counters[key + "_ratio"] = median(samples) / median(bare_);
            const size_t n = std::min(samples.size(), bare_.size());
            const size_t block = std::max<size_t>(1, n / kRepetitions);
            double low = 1e300, high = 0;
            int blocks = 0;
            for (size_t start = 0; start + block <= n && blocks < kRepetitions; start += block, ++blocks) {
                const size_t end = blocks == kRepetitions - 1 ? n : start + block;
                const double b = median({bare_.begin() + long(start), bare_.begin() + long(end)});
                const double m = median({samples.begin() + long(start), samples.begin() + long(end)});
                const double ratio = b > 0 ? m / b : 0;
                low = std::min(low, ratio);
                high = std::max(high, ratio);
            }
            state.counters[key + "_low"] = low;
            state.counters[key + "_high"] = high;
            state.counters[key + "_reps"] = blocks;
        }
    }

private:
    std::vector<double> bare_;
    std::map<std::string, std::vector<double>> measured_;
};

// One ratio line of a benchmark that publishes PairedSamples.
struct PairedLine {
    std::string key;
    std::string label;
    double goal;
};

// The console report of benchmarks that publish PairedSamples, followed by a
// ratio line for each pass.
class PairedReporter : public benchmark::ConsoleReporter {
public:
    explicit PairedReporter(std::vector<PairedLine> lines) : lines_(std::move(lines)) {}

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
            std::printf("\n");
            for (const PairedLine& line : lines_) {
                if (run.counters.find(line.key + "_ratio") == run.counters.end())
                    continue;
                printRatioLine(line.label, value(line.key + "_ratio"), value(line.key + "_low"),
                               value(line.key + "_high"), int(value(line.key + "_reps")), value("bare_ms"),
                               value(line.key + "_ms"), line.goal);
            }
        }
    }

private:
    std::vector<PairedLine> lines_;
};

// Initializes and runs the benchmarks with `reporter`. Unless the command line
// says otherwise, every benchmark runs five repetitions, interleaved at random
// with those of the others, so that a baseline and its pass are measured
// alike through the run.
inline int runBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter& reporter)
{
    heaptuning::apply(); // the allocator as the program sets it at start
    std::vector<char*> args(argv, argv + argc);
    static char repetitions[] = "--benchmark_repetitions=5";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, {repetitions, interleaving});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
