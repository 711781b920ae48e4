#pragma once

#include "common/status.h"
#include "estimate/entrybuffer.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

// The haul rule of the quota book (`yj`): for a range of quotas, the distance
// the quota already includes, the step of every further distance, the unit,
// and up to four pairs (quota line whose resource grows, increment per step).
// A haul line copies the code of the pair's line and gets increment x steps,
// line kind 50, so that a later haul adjustment of the written table finds it.
namespace adjust {

struct HaulRule {
    struct Pair {
        int line = 0;
        double increment = 0;
    };
    double base = 0; // position 2, as the book holds it
    double step = 0; // position 3
    QString unit;    // position 4
    std::vector<Pair> pairs; // positions 5..12, up to the first line 0
    double mode = 0; // YJ_step: equal to the base means whole steps

    // StepCount for distance d, with base and step taken as 16-bit whole
    // numbers; a step of 0 fails.
    Result<double> steps(double d) const;
};

// The first rule (in stored order) whose range holds the quota.
Result<std::optional<HaulRule>> haulRule(const QSqlDatabase& book, int quota);
// The same, failing with a message that names the quota when there is none.
Result<HaulRule> requireHaulRule(const QSqlDatabase& book, int quota);

// One haul line per pair of the rule: the code of the pair's line, increment
// x steps (not rounded), kind 50.
Status appendHaulLines(entry::EntryBuffer& buffer, const HaulRule& rule, double steps);

// The haul step of a coefficient dialog with a distance box. The dialogs agree
// on the lines and differ in when they act and how they note the distance.
struct HaulStep {
    // Lines and note only for a distance above this (the boxes start at 1);
    // nullopt: every distance.
    std::optional<double> above = 1;
    // Without a rule for the quota the step fails; otherwise it is skipped.
    bool requireRule = true;
    // When the step writes the distance note: whenever it read the rule, only
    // when the distance lies beyond the base, or never (the dialog writes it
    // after steps of its own).
    enum class Note { Always, BeyondBase, Never };
    Note note = Note::Always;
    // Unit of the note; empty takes the rule's own unit.
    QString unit = QStringLiteral("km");
    // Beyond 60 km on the Yangtze trunk line each km counts 0.75 of a step.
    bool yangtze = false;
};

// Applies the haul step for the distance typed in `distanceText` (its leading
// number; the note quotes the text without its outer blanks): sets the
// buffer's haul distance, reads the quota's rule, appends the haul lines and
// the note ",运距:<text><unit>" (after ",长江干线" on the trunk line). A
// distance below the rule's base counts as the base: a shorter haul than the
// quota includes adds nothing, never a negative amount.
Status applyHaulStep(entry::EntryBuffer& buffer, const QSqlDatabase& book, const QString& distanceText,
                     const HaulStep& step);

} // namespace adjust
