#pragma once

#include "common/progress.h"
#include "common/status.h"
#include "estimate/classrepricing.h"
#include "estimate/pricing.h"
#include "project/newproject.h"

#include <QSqlDatabase>
#include <QString>

#include <vector>

struct AppSettings;
struct OpenProject;

// Storing the header of the open project from the project header window, and
// re-pricing the project when its works class changes. No widgets.
namespace projectheader {

// The window's boxes at OK; the code is shown, not editable.
struct Entries : newproject::HeaderBoxes {
    bool supplementary = false; // Check1 "&B.执行补充规定"
    int classIndex = -1;        // Combo1: the first (0) or second (1) class of the rule ticked, -1 nothing chosen
    int estimateKind = 1;       // what the kind button shows: 1 概算, 2 预算

    friend bool operator==(const Entries&, const Entries&) = default;
};

// The checks of OK are those of the new-project window.
using newproject::Refusal;
using newproject::check;
using newproject::refusalText;
using newproject::refusalFocus;

// The works class the boxes choose: Combo1's entry in the classes of the
// rule ticked (3, 4 with the supplementary rule, else 1, 2); with nothing
// chosen the stored class when it is of that rule, else the rule's first.
int chosenWorksClass(const Entries& entries, int storedClass);

// The base-price library of a works class: classes 1 and 2 share zqjjk.mdb.
QString basePriceLibName(int worksClass);

struct SaveResult {
    bool classChanged = false;  // the project was re-priced
    bool regionChanged = false;
    bool priceFileCreated = false; // dj<N>.djk was made from the template
    // After a class change: the material lines that keep the old class's base
    // price (classrepricing::keptOldPricesText tells them).
    std::vector<classrepricing::KeptLine> keptOldPrices;
    // Reopening the open price handles on the new files after the save; the
    // save itself stands even when this failed.
    Status reopened;
};

// OK of the header window on the open project (the entries passed check()).
//  - A missing unit-price file of the region is created first (djbh = region).
//  - One transaction on the project: the info row (code, name, unit,
//    quantity, people, date, kind, region, class; wh and gljfx_id as they
//    were), and when the class changed the stored analysis flag cleared and
//    the whole project re-priced against the new class's library; finally
//    the fee result marked stale when the kind, class or region changed
//    (what the fee run reads of the header; a new name marks nothing). A failure rolls all of it back: the info
//    row and every table stay as they were, and so do the settings and `open`.
//  - The re-pricing works on its own PricingState; on success the new
//    amounts of the re-priced tables are copied into `session`'s TableTotals,
//    into the record of the same table number wherever it stands (a pending
//    sort has moved the records), only the amounts: the compilation window's
//    records keep their other fields, and class sums and flags in use
//    elsewhere are not touched.
//  - Then the settings take EstimateKind (and the region as the last one),
//    `open` takes WorksClass, RegionNo and PriceLibPath,
//    and the open connections of the unit-price file (PriceLibDb) and of the
//    base-price library (BasePriceDb) are moved to the new files.
Result<SaveResult> save(AppSettings& state, OpenProject& open, const QSqlDatabase& project, const Entries& entries,
                        pricing::PricingState& session, Progress& progress);

} // namespace projectheader
