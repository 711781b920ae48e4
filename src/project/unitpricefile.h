#pragma once

#include "common/status.h"

#include <QString>
#include <QVariant>

#include <vector>

// A unit-price file <WorkDir>dj<N>.djk holds the market and comparison prices
// of one price region (tables `dqsm` and `cljg`); it is a copy of the template
// zqjgk.mdb of the program folder.
namespace unitpricefile {

QString fileName(int region);
QString path(const QString& workDir, int region);

// How the creator writes the identity row `dqsm` into the fresh copy.
enum class IdentityRow {
    RegionOnly,      // new project: add one row with djbh = region, no description
    EmptyIfMissing,  // opening a project: add an empty row when the table has none
    RegionAddOrEdit, // header window: add a row when none, else edit the first; djbh = region
};

// Creates <workDir>dj<region>.djk from <programDir>zqjgk.mdb and writes its
// identity row. The copy is completed under a temporary name and renamed into
// place. An existing file is never touched: creating one that exists is a
// failure, so callers check first.
Status create(const QString& programDir, const QString& workDir, int region, IdentityRow row);

// One unit-price file of a working folder as the lists show it.
struct RegionEntry {
    QString fileName;    // dj<N>.djk
    int region = 0;      // the number that starts the three characters after "dj"
    QVariant description; // dqsm of the first dqsm row; null when none
    // "N" or "N:description".
    QString listText() const;
};

// The unit-price files of the working folder, in file-name order.
std::vector<RegionEntry> listRegions(const QString& workDir);

} // namespace unitpricefile
