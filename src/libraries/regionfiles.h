#pragma once

#include "common/status.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

struct AppSettings;
struct OpenProject;
class QSqlDatabase;

// The region unit-price files dj<N>.djk of the working folder as the library
// window keeps them: creating one from the template, rewriting its
// description, renumbering and deleting it, and filling its prices from
// another region file or from the base-price library zqjjk.mdb of the working
// folder.
//
// Every task is one transaction: a new file is completed under a temporary
// name before it takes its place, a renumbered file is copied through SQLite
// into its new name before the old file goes, and an existing file is
// rewritten inside one transaction. A failure leaves the files as they were.
// Files are opened under connections of their own and closed again, so the
// connections other windows hold stay as they are.
namespace regionfiles {

// Where a group of prices is taken from.
struct PriceSource {
    // Empty: the base-price library zqjjk.mdb of the working folder, whose
    // base price becomes both the market and the comparison price. Otherwise
    // the bare name of a region file of the working folder.
    QString fileName;
    bool isBaseLibrary() const { return fileName.isEmpty(); }
};

// What the creation and editing dialogs write into a region file.
struct RegionContent {
    int region = 0;      // 0..255
    QString description; // dqsm, already trimmed
    // The eleven shift inputs: from a region file, its two prices (0 and 0
    // where it has none); from the base-price library, the base price.
    std::optional<PriceSource> shiftInputs;
    // Labour and materials, written after the shift inputs, so the four inputs
    // both groups take end with this source's prices. From a region file:
    // codes whose first two characters compare below "60" (not the seven
    // ship/machine inputs) and the supplementary materials "BC"; from the
    // base-price library: every code but ships (60), machinery (70) and the
    // seven ship/machine inputs.
    std::optional<PriceSource> labourMaterial;
};

// Region numbers run from 0 to kMaxRegion. Every task that writes a region
// number into a file refuses any other through checkRegion.
inline constexpr int kMaxRegion = 255;
bool isRegionNumber(int region);
Status checkRegion(int region, const QString& operation);

// Whether `fileName` is the bare name of a region file, dj<N>.djk with N from
// 0 to 255 (letters in any case, leading zeros allowed). The tasks below take
// only such names: a path, the base-price library or any other file of the
// folder is refused before a path is built, and so is a link under such a name.
bool isRegionFileName(const QString& fileName);

// The files of the working folder named dj<N>.djk for `region`, in any letter
// case (the lower-case name first); empty when there is none.
QStringList filesOf(const QString& workDir, int region);

// Whether the program holds the file open: it is the region file of the open
// project, or a connection of the program is open on it. Such a file is
// neither deleted nor renumbered nor overwritten.
bool inUse(const OpenProject& open, const QString& path);

// The failure a refused task reports when the file is in use.
Status inUseFailure(const QString& operation, const QString& path);

// Creation: a new dj<N>.djk from the template zqjgk.mdb of the program
// folder, with its identity row and the chosen prices; or, when the region
// has a file already, that file's description (first dqsm row) and the chosen
// prices rewritten, its other prices kept; refused while that file is in use.
Status createRegion(const AppSettings& state, const OpenProject& open, const RegionContent& content);

// Editing the region file `fileName`: dqsm left with one row (region and
// description) and the chosen prices written. When the region differs from
// the number in the file name, the file moves to dj<region>.djk (replacing the
// file that region had) and the old file is deleted; a file in use is neither
// moved nor replaced.
Status editRegion(const AppSettings& state, const OpenProject& open, const QString& fileName, const RegionContent& content);

// Deletes the region file `fileName` with its journal; refused while in use.
Status deleteRegion(const AppSettings& state, const OpenProject& open, const QString& fileName);

// Writes both prices of `code` into the file's `cljg`: its row is updated, or
// added when there is none; a price left out writes Null. Runs in the
// caller's transaction.
Status writePrice(const QSqlDatabase& file, const QString& code, const std::optional<double>& market,
                  const std::optional<double>& comparison);

// The description of a region file (first dqsm row), null when it has none.
Result<QVariant> readDescription(const QString& path);

// The region number the file's own identity row carries (first dqsm row's
// djbh); nullopt when it has none.
Result<std::optional<int>> readStoredRegion(const QString& path);

} // namespace regionfiles
