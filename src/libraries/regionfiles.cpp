/*
 * Creates, edits, renumbers and deletes the unit-price files of regions, and fills them with
 * prices copied from another region file or from the base-price library. The public functions
 * check names, region numbers and sources before they write. Existing files are then changed
 * through writeContent in one transaction, while a new file is filled in the callback of
 * unitpricefile::create; both ways end in copyPrices. Renumbering works on a temporary copy that
 * takes the new name only when complete, and the old file is deleted last. Working-folder paths
 * are made by plain joining, so workDir must end in a separator.
 */
#include "libraries/regionfiles.h"

#include "common/appsettings.h"
#include "common/filedurability.h"
#include "common/openproject.h"
#include "common/database.h"
#include "common/rowsended.h"
#include "common/numtext.h"
#include "common/textlimits.h"
#include "estimate/basepricestore.h"
#include "estimate/shiftprice.h"
#include "estimate/unitpricestore.h"
#include "project/unitpricefile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>

namespace regionfiles {

namespace {

const QString kBaseLibrary = QStringLiteral("zqjjk.mdb");
// This pattern must keep matching the temporary name that editRegion builds, or files left by a
// broken-off renumbering would stay in the folder.
const QString kLeftovers = QStringLiteral("~dj*.djk.new");

// Only the first kShipMachineOnlyInputs entries of the list are compared, so the order of
// shiftInputCodes matters: an input moved across that limit changes what both filters below let
// through.
bool isShipMachineInput(const QString& code)
{
    const auto& inputs = pricing::shiftInputCodes();
    return std::find(inputs.begin(), inputs.begin() + pricing::kShipMachineOnlyInputs, code)
        != inputs.begin() + pricing::kShipMachineOnlyInputs;
}

// Labour and materials taken from another region file: every prefix that
// sorts below "60" by character code (single-digit prefixes written with a
// leading blank included), and the supplementary materials; never ships,
// machinery or the supplementary ships and machines "BJ".
bool takenFromRegionFile(const QString& code)
{
    const QString prefix = code.left(2);
    // This test has to come before the comparison with "60": letters sort above digits, so "BC"
    // would be refused there.
    if (prefix.compare(QLatin1String("BC"), Qt::CaseInsensitive) == 0)
        return true;
    // A blank sorts below the digits, so " 5" passes, as does "59", while "60", "70" and "BJ" do
    // not.
    return prefix < QLatin1String("60") && !isShipMachineInput(code);
}

// Labour and materials taken from the base-price library: everything but
// ships and machinery, whatever the prefix.
bool takenFromBaseLibrary(const QString& code)
{
    const QString prefix = code.left(2);
    // Only two prefixes are excluded here, so a "BJ" code is taken from the base-price library
    // although the region-file rule refuses it.
    return prefix != QLatin1String("60") && prefix != QLatin1String("70") && !isShipMachineInput(code);
}

// Canonical paths resolve links and dots, so two spellings of one existing file compare equal. Qt
// returns an empty canonical path for a file that does not exist; the absolute paths are then
// compared as text.
bool sameFile(const QString& a, const QString& b)
{
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    const QString ca = fa.canonicalFilePath();
    const QString cb = fb.canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return fa.absoluteFilePath() == fb.absoluteFilePath();
}

QString sourcePath(const AppSettings& state, const PriceSource& source)
{
    return state.workDir + (source.isBaseLibrary() ? kBaseLibrary : source.fileName);
}

// The names the caller hands in come from a list of the working folder, but
// they are checked all the same before a path is built from them: only a bare
// region-file name reaches the file system, never a path out of the folder or
// another database of it such as the base-price library.
Status checkFileName(const AppSettings& state, const QString& fileName, const QString& operation)
{
    // The accepted pattern has no room for a separator, so a name that passes can be appended to
    // workDir without leaving the folder.
    if (!isRegionFileName(fileName))
        return Status::failure(operation, QStringLiteral("%1 is no region file name dj<N>.djk").arg(fileName))
            .withUserText(QStringLiteral("“%1”不是工作目录中的单价文件（dj0.djk～dj255.djk），不能处理。").arg(fileName));
    // A correct name is not enough: a link could carry it and still lead to a file elsewhere.
    if (QFileInfo(state.workDir + fileName).isSymLink())
        return Status::failure(operation, QStringLiteral("%1 is a link").arg(fileName))
            .withUserText(QStringLiteral("“%1”是一个链接，不是工作目录中的单价文件，不能处理。").arg(fileName));
    return Status::success();
}

Status checkSources(const AppSettings& state, const RegionContent& content, const QString& operation)
{
    // Sources that are not set are skipped, and so is the base-price library, whose file name is
    // the fixed constant above.
    for (const auto& source : {content.shiftInputs, content.labourMaterial}) {
        if (source && !source->isBaseLibrary()) {
            if (Status checked = checkFileName(state, source->fileName, operation); !checked.ok())
                return checked;
        }
    }
    return Status::success();
}

// Puts a general message for the user in place of any earlier one, working on a copy because the
// status passed in is const.
Status sourceFailure(const Status& status)
{
    Status failure = status;
    return failure.withUserText(QStringLiteral("价格来源文件未能读取，请检查该单价库或基价库。"));
}

// A source that cannot be read: a file read in part says so itself.
Status readFailure(const Status& status)
{
    // A status that already has a text for the user passes unchanged, so a more exact message is
    // not overwritten by the general one.
    return status.userText().isEmpty() ? sourceFailure(status) : status;
}

// The eleven inputs' prices from `source` into `target`.
Status copyShiftInputs(const AppSettings& state, const PriceSource& source, const QSqlDatabase& target)
{
    const QString path = sourcePath(state, source);
    const QString operation = QStringLiteral("copy the shift-input prices of ") + path;
    db::ScopedFile file(path, db::Access::ReadOnly);
    if (!file.ok())
        return sourceFailure(file.status());
    // The base-price library gives its one price for both.
    std::optional<basepricestore::Store> basePrices;
    // Exactly one of the two stores is filled below, and the loop tells the kind of source by
    // whether basePrices is set.
    std::optional<unitpricestore::Store> unitPrices;
    if (source.isBaseLibrary())
        basePrices.emplace(file.database(), operation);
    else
        unitPrices.emplace(file.database(), operation);
    for (const QString& code : pricing::shiftInputCodes()) {
        // Both prices start at 0 rather than empty, so an input for which the source has no row is
        // written to the target as 0, not left out.
        std::optional<double> market = 0.0;
        std::optional<double> comparison = 0.0;
        if (basePrices) {
            Result<std::optional<basepricestore::Row>> row = basePrices->row(code);
            if (!row.ok())
                return readFailure(row.status());
            if (*row)
                market = comparison = (*row)->cljj;
        } else {
            Result<std::optional<unitpricestore::Row>> row = unitPrices->row(code);
            if (!row.ok())
                return readFailure(row.status());
            if (*row) {
                market = (*row)->clscj;
                comparison = (*row)->clbxj;
            }
        }
        // Each price is written as soon as it is read, so a failure halfway leaves earlier ones
        // written; the transaction of writeContent is what keeps such a half copy out of an
        // existing file.
        if (Status written = writePrice(target, code, market, comparison); !written.ok())
            return written;
    }
    return Status::success();
}

// The labour and material prices from `source` into `target`.
Status copyLabourMaterial(const AppSettings& state, const PriceSource& source, const QSqlDatabase& target)
{
    const QString path = sourcePath(state, source);
    const QString operation = QStringLiteral("copy the labour and material prices of ") + path;
    db::ScopedFile file(path, db::Access::ReadOnly);
    if (!file.ok())
        return sourceFailure(file.status());
    struct Row {
        QString code;
        std::optional<double> market;
        std::optional<double> comparison;
    };
    // The rows are collected first and written only after the whole source has been read without
    // error.
    std::vector<Row> rows;
    // A source read in part gives nothing: no price is taken from it. A row
    // without a code is passed over.
    Status read = Status::success();
    if (source.isBaseLibrary()) {
        read = basepricestore::Store(file.database(), operation)
                   .everyRow(basepricestore::Order::Stored, [&rows](const basepricestore::Row& row) {
                       // The one price of the base-price library is stored as both market and
                       // comparison price.
                       if (!row.clbh.isNull() && takenFromBaseLibrary(row.clbh))
                           rows.push_back({row.clbh, row.cljj, row.cljj});
                       return true;
                   });
    } else {
        read = unitpricestore::Store(file.database(), operation).everyRow([&rows](const unitpricestore::Row& row) {
            // A region file has separate market and comparison prices, and both are carried over.
            if (!row.clbh.isNull() && takenFromRegionFile(row.clbh))
                rows.push_back({row.clbh, row.clscj, row.clbxj});
            return true;
        });
    }
    if (!read.ok())
        return readFailure(read);
    for (const Row& row : rows) {
        if (Status written = writePrice(target, row.code, row.market, row.comparison); !written.ok())
            return written;
    }
    return Status::success();
}

Status copyPrices(const AppSettings& state, const RegionContent& content, const QSqlDatabase& target)
{
    // The shift inputs go first. If both parts write the same code, the price from the labour and
    // material source is therefore the one that remains.
    if (content.shiftInputs) {
        if (Status copied = copyShiftInputs(state, *content.shiftInputs, target); !copied.ok())
            return copied;
    }
    // A content without any source is valid: only the identity changes and the prices stay as they
    // are.
    if (content.labourMaterial)
        return copyLabourMaterial(state, *content.labourMaterial, target);
    return Status::success();
}

// The description as the region lists can show it.
QString storedDescription(const RegionContent& content)
{
    return num::cutToWidth(content.description, textlimits::kRegionDescription);
}

enum class Identity {
    FirstRow, // the first row edited (added when there is none); further rows stay
    OnlyRow,  // every row replaced by one
};

Status writeIdentity(const QSqlDatabase& file, const RegionContent& content, Identity identity)
{
    const QString operation = QStringLiteral("write dqsm");
    // Both modes can end in the insert at the bottom: FirstRow when the table has no row, OnlyRow
    // after the table has been emptied.
    if (identity == Identity::FirstRow) {
        Result<QVariant> first = db::scalar(file, QStringLiteral("select rowid from dqsm order by rowid limit 1"), {},
                                            operation);
        if (!first.ok())
            return first.status();
        // An invalid value means that no row was found, and control then falls through to the
        // insert.
        if (first->isValid())
            return db::run(file, QStringLiteral("update dqsm set djbh=?, dqsm=? where rowid=?"),
                           {content.region, storedDescription(content), *first}, operation);
    } else if (Status cleared = db::run(file, QStringLiteral("delete from dqsm"), {}, operation); !cleared.ok()) {
        return cleared;
    }
    return db::run(file, QStringLiteral("insert into dqsm (djbh, dqsm) values (?, ?)"),
                   {content.region, storedDescription(content)}, operation);
}

// Identity and prices written into an open file in one transaction.
Status writeContent(const AppSettings& state, const QSqlDatabase& file, const RegionContent& content,
                    Identity identity, const QString& operation)
{
    // Every early return below leaves before the commit, so a source that cannot be read does not
    // leave the file with a new description and half its prices.
    db::Transaction transaction(file, operation);
    if (Status written = writeIdentity(file, content, identity); !written.ok())
        return written;
    if (Status copied = copyPrices(state, content, file); !copied.ok())
        return copied;
    return transaction.commit();
}

Status rewriteInPlace(const AppSettings& state, const QString& path, const RegionContent& content, Identity identity,
                      const QString& operation)
{
    // The file object is gone when this function returns, which matters to editRegion: it moves
    // the file just written to its final name right afterwards.
    db::ScopedFile file(path, db::Access::ReadWrite);
    if (!file.ok())
        return file.status();
    return writeContent(state, file.database(), content, identity, operation);
}

} // namespace

bool isRegionNumber(int region)
{
    return region >= 0 && region <= kMaxRegion;
}

Status checkRegion(int region, const QString& operation)
{
    if (!isRegionNumber(region))
        return Status::failure(operation, QStringLiteral("region %1 outside 0..%2").arg(region).arg(kMaxRegion))
            .withUserText(QStringLiteral("单价库号超出最大范围（0-%1）。").arg(kMaxRegion));
    return Status::success();
}

bool isRegionFileName(const QString& fileName)
{
    // The whole name must match, in either letter case. The pattern alone would let dj256.djk to
    // dj999.djk through, so the number is checked separately.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("dj([0-9]{1,3})\\.djk")),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(fileName);
    return match.hasMatch() && match.captured(1).toInt() <= 255;
}

// Returns the files of one region with full path, the exact spelling first. Where file names are
// case-sensitive, dj5.djk and DJ5.DJK can lie side by side, and createRegion rewrites the first of
// the list.
QStringList filesOf(const QString& workDir, int region)
{
    const QString wanted = unitpricefile::fileName(region);
    QStringList found;
    // Qt name filters ignore case unless told otherwise, so files ending in .DJK are listed as
    // well.
    const QStringList names = QDir(workDir).entryList({QStringLiteral("*.djk")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        if (name.compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        if (name == wanted)
            found.prepend(workDir + name);
        else
            found.append(workDir + name);
    }
    return found;
}

// A file counts as in use if it is the price file of the open project or if a database connection
// of this program has it open. Programs outside this one are not noticed.
bool inUse(const OpenProject& open, const QString& path)
{
    if (open.isOpen() && !open.priceLibPath.isEmpty() && sameFile(open.priceLibPath, path))
        return true;
    for (const QString& name : db::openConnections()) {
        const QSqlDatabase connection = db::connection(name);
        if (connection.isOpen() && sameFile(connection.databaseName(), path))
            return true;
    }
    return false;
}

Status inUseFailure(const QString& operation, const QString& path)
{
    return Status::failure(operation, path + QStringLiteral(" is in use"))
        .withUserText(QStringLiteral("该单价文件正被打开的工程使用，请先关闭工程再删除或改号。"));
}

Status writePrice(const QSqlDatabase& file, const QString& code, const std::optional<double>& market,
                  const std::optional<double>& comparison)
{
    return unitpricestore::Store(file, QStringLiteral("write the prices of ") + code).put(code, market, comparison);
}

// Writes the content as the file of its region. If the region already has a file, that one is
// changed in place: prices the chosen sources do not supply stay as they were, and so do further
// dqsm rows.
Status createRegion(const AppSettings& state, const OpenProject& open, const RegionContent& content)
{
    const QString operation = QStringLiteral("create the unit-price file of region %1").arg(content.region);
    if (Status checked = checkRegion(content.region, operation); !checked.ok())
        return checked;
    if (Status checked = checkSources(state, content, operation); !checked.ok())
        return checked;
    const QStringList existing = filesOf(state.workDir, content.region);
    if (!existing.isEmpty()) {
        // The open project prices from its region file: it is not rewritten
        // under it, as it is neither deleted nor renumbered.
        if (inUse(open, existing.first()))
            return Status(inUseFailure(operation, existing.first()))
                .withUserText(QStringLiteral("该单价文件正被打开的工程使用，请先关闭工程再覆盖。"));
        return rewriteInPlace(state, existing.first(), content, Identity::FirstRow, operation);
    }
    // The callback runs on the new file. Its update adds no row and has no condition, so it counts
    // on the identity row requested by RegionOnly to be there already. An error returned from it
    // is handed back to create.
    return unitpricefile::create(state.programDir, state.workDir, content.region,
                                 unitpricefile::IdentityRow::RegionOnly, [&](const QSqlDatabase& file) {
                                     if (Status described = db::run(file, QStringLiteral("update dqsm set dqsm=?"),
                                                                    {storedDescription(content)}, operation);
                                         !described.ok())
                                         return described;
                                     return copyPrices(state, content, file);
                                 });
}

// With an unchanged region number the file is rewritten in place; with a new number it is rebuilt
// under the new name, replacing any file that region already had.
Status editRegion(const AppSettings& state, const OpenProject& open, const QString& fileName, const RegionContent& content)
{
    const QString operation = QStringLiteral("edit the unit-price file ") + fileName;
    if (Status checked = checkFileName(state, fileName, operation); !checked.ok())
        return checked;
    if (Status checked = checkSources(state, content, operation); !checked.ok())
        return checked;
    if (Status checked = checkRegion(content.region, operation); !checked.ok())
        return checked;
    const QString path = state.workDir + fileName;
    if (!QFileInfo(path).isFile())
        return Status::failure(operation, QStringLiteral("file not found"), 53);
    // The number in the file name decides, not the one stored in dqsm, so a wrong stored number is
    // put right by the in-place rewrite.
    if (content.region == unitpricefile::regionOfFileName(fileName))
        return rewriteInPlace(state, path, content, Identity::OnlyRow, operation);

    // Renumbering: the file is about to go, so it cannot be a price source.
    for (const auto& source : {content.shiftInputs, content.labourMaterial}) {
        if (source && !source->isBaseLibrary() && sameFile(sourcePath(state, *source), path))
            return Status::failure(operation, QStringLiteral("the renumbered file is its own price source"));
    }
    // These are the files that already carry the new number. They will be replaced, so they are
    // checked for use together with the file being renumbered, before anything is written.
    const QStringList replaced = filesOf(state.workDir, content.region);
    const QStringList moved = QStringList(replaced) << path;
    for (const QString& file : moved) {
        if (inUse(open, file))
            return inUseFailure(operation, file);
    }
    // Old temporary files must go first, since SQLite's VACUUM INTO refuses a target that already
    // has content.
    if (Status cleaned = db::removeLeftovers(state.workDir, {kLeftovers}); !cleaned.ok())
        return cleaned;
    const QString target = unitpricefile::path(state.workDir, content.region);
    // For region 5 the temporary file is ~dj5.djk.new if the region's file is dj5.djk. The added
    // ending keeps it out of the *.djk listing in filesOf.
    const QString building = state.workDir + QStringLiteral("~") + unitpricefile::fileName(content.region)
        + QStringLiteral(".new");
    // All changes are made to this copy, so the original stays complete if a later step fails.
    if (Status copied = db::vacuumInto(path, building); !copied.ok())
        return copied;
    Status status = rewriteInPlace(state, building, content, Identity::OnlyRow, operation);
    // The swap is tried only when identity and prices were written in full.
    if (status.ok())
        status = db::replaceDatabase(building, target);
    // The result of the cleanup is ignored on purpose, so that the caller sees the failure that
    // caused it.
    if (!status.ok()) {
        db::removeDatabase(building);
        return status;
    }
    // The new file is in place: the file the region had under another letter
    // case, and the old file, go.
    for (const QString& file : replaced) {
        // The list may contain the target path itself, which now holds the new file and must not
        // be deleted.
        if (!sameFile(file, target)) {
            if (Status removed = db::removeDatabase(file); !removed.ok())
                return removed;
        }
    }
    // The original goes last. If one of the removals fails, an error is returned although the
    // renumbered file is already in place.
    return db::removeDatabase(path);
}

// The name is checked before a path is made of it, and a file in use is refused before anything is
// removed.
Status deleteRegion(const AppSettings& state, const OpenProject& open, const QString& fileName)
{
    const QString operation = QStringLiteral("delete the unit-price file ") + fileName;
    if (Status checked = checkFileName(state, fileName, operation); !checked.ok())
        return checked;
    const QString path = state.workDir + fileName;
    if (inUse(open, path))
        return inUseFailure(operation, path);
    return db::removeDatabase(path);
}

// Returns the description of the first dqsm row by rowid, the row that Identity::FirstRow edits. A
// file that cannot be opened or queried is a failure, whereas an empty table gives an empty value.
Result<QVariant> readDescription(const QString& path)
{
    db::ScopedFile file(path, db::Access::ReadOnly);
    if (!file.ok())
        return file.status();
    Result<QVariant> description = db::scalar(file.database(),
                                              QStringLiteral("select dqsm from dqsm order by rowid limit 1"));
    if (!description.ok())
        return description.status();
    return description->isValid() ? *description : QVariant();
}

// Reads the region number stored inside the file, which can differ from the one in its name.
Result<std::optional<int>> readStoredRegion(const QString& path)
{
    db::ScopedFile file(path, db::Access::ReadOnly);
    if (!file.ok())
        return file.status();
    Result<QVariant> region = db::scalar(file.database(),
                                         QStringLiteral("select djbh from dqsm order by rowid limit 1"));
    if (!region.ok())
        return region.status();
    // No row and a null number both give an empty optional, so that neither is mistaken for region
    // 0, which is a valid number.
    if (!region->isValid() || region->isNull())
        return std::optional<int>();
    return std::optional<int>(region->toInt());
}

} // namespace regionfiles
