#pragma once

#include "common/filelayout.h"
#include "common/status.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

class QSqlDatabase;

// A unit-price file <WorkDir>dj<N>.djk holds the market and comparison prices
// of one price region (tables `dqsm` and `cljg`); it is a copy of the template
// zqjgk.mdb of the program folder.
namespace unitpricefile {

QString fileName(int region);
QString path(const QString& workDir, int region);
// The region a file name stands for: the leading digits of the three
// characters after the first two, 0 when they start with no digit
// ("dj7.djk" 7, "dj1000.djk" 100, "djabc.djk" 0).
int regionOfFileName(const QString& name);

// How the creator writes the identity row `dqsm` into the fresh copy.
enum class IdentityRow {
    RegionOnly,      // new project: one row, djbh = region, no description
    RegionAddOrEdit, // header window: add a row when none, else edit the first; djbh = region
    // A project's file that went missing, made again: one row, djbh = region,
    // the description kRemadeDescription, so the region lists tell that it
    // holds the template's prices, not the ones the region had.
    RegionRemade,
};
inline const QString kRemadeDescription = QStringLiteral("由模板zqjgk.mdb重新生成");

// Creates <workDir>dj<region>.djk from <programDir>zqjgk.mdb and writes its
// identity row. The copy is completed under a temporary name and renamed into
// place. An existing file is never touched: creating one that exists is a
// failure, so callers check first. `fill`, when given, writes the rest of the
// new file's content in the same transaction as the identity row; when it
// fails, no file is created.
Status create(const QString& programDir, const QString& workDir, int region, IdentityRow row,
              const std::function<Status(const QSqlDatabase&)>& fill = {});

// The layout of a unit-price file: version 1, the version its template
// carries. The step from version 0 adds what the tables of
// data/schema/regionfile.sql hold and the file lacks: the identity table
// `dqsm`, the column `cljg.clbxj` (with its default 0), whatever else is
// missing; a table whose columns stand in another order is refused by name.
const filelayout::Kind& layout();

// Brings the unit-price file of `file` up to date through layout(), named by
// its file name ("单价库dj5.djk"), in one transaction (a savepoint of the
// caller's); a file of a newer layout is refused by name, untouched.
Status upToDate(const QSqlDatabase& file);

// One unit-price file of a working folder as the lists show it.
struct RegionEntry {
    QString fileName;    // dj<N>.djk
    int region = 0;      // the number that starts the three characters after "dj"
    QVariant description; // dqsm of the first dqsm row; null when none
    // "N" or "N:description".
    QString listText() const;
};

// The unit-price files of the working folder, in file-name order; names that
// differ only in letter case count once (the lower-case one where present).
std::vector<RegionEntry> listRegions(const QString& workDir);

} // namespace unitpricefile
