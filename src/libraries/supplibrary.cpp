#include "libraries/supplibrary.h"

#include "common/database.h"
#include "common/numtext.h"
#include "common/textlimits.h"

#include <QDir>
#include <QSqlRecord>

#include <memory>

namespace supplib {

namespace {

const QString kMaterialOperation = QStringLiteral("保存补充材料");
const QString kShipOperation = QStringLiteral("保存补充船机");
// Unit-price files a material's price is written into, at most.
constexpr int kMaxPriceFiles = 256;

double numberOf(const QVariant& value)
{
    return value.isNull() ? 0 : value.toDouble();
}

// The unit-price files of the working folder, each open under a connection
// of its own inside a transaction; the connections close with the object.
class PriceFiles {
public:
    ~PriceFiles()
    {
        transactions_.clear();
        for (const QString& name : names_)
            db::close(name);
    }

    Status open(const QString& workDir)
    {
        const QStringList files = QDir(workDir).entryList({QStringLiteral("*.djk")}, QDir::Files, QDir::Name);
        for (const QString& file : files.mid(0, kMaxPriceFiles)) {
            const QString name = QStringLiteral("SuppPriceFile%1").arg(names_.size());
            Result<QSqlDatabase> opened = db::open(name, workDir + file);
            if (!opened.ok())
                return opened.status();
            names_.append(name);
            databases_.push_back(*opened);
            transactions_.push_back(std::make_unique<db::Transaction>(*opened, kMaterialOperation));
        }
        return Status::success();
    }

    // The market price of `code` in every file: an existing row keeps its
    // comparison price, a new row gets 0.
    Status writeMarketPrice(const QString& code, double market)
    {
        for (const QSqlDatabase& file : databases_) {
            Result<QSqlQuery> updated = db::exec(file, QStringLiteral("update cljg set clscj=? where clbh=?"),
                                                 {market, code}, kMaterialOperation);
            if (!updated.ok())
                return updated.status();
            if (updated->numRowsAffected() > 0)
                continue;
            Status added = db::run(file, QStringLiteral("insert into cljg (clbh, clscj, clbxj) values (?, ?, 0)"),
                                   {code, market}, kMaterialOperation);
            if (!added.ok())
                return added;
        }
        return Status::success();
    }

    Status commit()
    {
        for (const std::unique_ptr<db::Transaction>& transaction : transactions_) {
            Status committed = transaction->commit();
            if (!committed.ok())
                return committed;
        }
        return Status::success();
    }

private:
    QStringList names_;
    std::vector<QSqlDatabase> databases_;
    std::vector<std::unique_ptr<db::Transaction>> transactions_;
};

// Whether `sql` finds a row for `code`.
Result<bool> holdsRow(const QSqlDatabase& library, const QString& sql, const QString& code, const QString& operation)
{
    Result<QVariant> found = db::scalar(library, sql, {code}, operation);
    if (!found.ok())
        return found.status();
    return found->isValid();
}

QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

const std::vector<MainMaterialClass>& mainMaterialClasses()
{
    static const std::vector<MainMaterialClass> classes = {
        {"黑色金属", 1},       {"有色金属", 2},       {"木材竹材及制品", 3}, {"水泥及制品", 4},
        {"砂石砖瓦", 5},       {"玻璃及陶瓷制品", 6}, {"塑料及橡胶制品", 7}, {"石棉及制品", 8},
        {"焊接材料", 9},       {"油漆及涂料", 10},    {"耐火材料", 11},      {"油品及化工材料", 13},
        {"金属制品及五金", 14}, {"管材", 15},          {"阀门、管件", 16},    {"水暖煤热器材", 17},
        {"电缆电线", 18},      {"其他材料", 24},      {"复合材料", 26},
    };
    return classes;
}

QString normalizedCode(const QString& typed, const QString& prefix)
{
    const QString code = typed.trimmed().toUpper();
    return code.startsWith(prefix) ? code : prefix + code;
}

bool namesAnItem(const QString& code)
{
    return code.size() > 2;
}

// ----- Materials ------------------------------------------------------------------

Result<std::vector<MaterialRow>> materials(const QSqlDatabase& library)
{
    Result<QSqlQuery> query = db::exec(library, QStringLiteral("select clbh, clmc, clgg, cldw from bccltab order by rowid"),
                                       {}, kMaterialOperation);
    if (!query.ok())
        return query.status();
    std::vector<MaterialRow> rows;
    while (query->next())
        rows.push_back({query->value(0).toString(), query->value(1).toString(), query->value(2),
                        query->value(3).toString()});
    return rows;
}

Result<bool> hasMaterial(const QSqlDatabase& library, const QString& code)
{
    return holdsRow(library, QStringLiteral("select 1 from bccltab where clbh=? limit 1"), code, kMaterialOperation);
}

Status saveMaterial(const QSqlDatabase& library, const QString& workDir, const MaterialEntry& entry)
{
    db::Transaction transaction(library, kMaterialOperation);
    QString className = QStringLiteral("N");
    if (entry.mainClass) {
        for (const MainMaterialClass& c : mainMaterialClasses()) {
            if (c.number == *entry.mainClass)
                className = QString::fromUtf8(c.name);
        }
    }
    const QVariantList fields = {entry.code,
                                 num::cutToWidth(entry.name, textlimits::kResourceName),
                                 textOrNull(num::cutToWidth(entry.detail, textlimits::kResourceSpec)),
                                 num::cutToWidth(entry.unit, textlimits::kUnit),
                                 entry.basePrice,
                                 entry.marketPrice,
                                 className};
    Result<QSqlQuery> updated = db::exec(
        library,
        QStringLiteral("update bccltab set clbh=?, clmc=?, clgg=?, cldw=?, cljj=?, clscj=?, zc=? where clbh=?"),
        QVariantList(fields) << entry.code, kMaterialOperation);
    if (!updated.ok())
        return updated.status();
    Status status = updated->numRowsAffected() > 0
        ? Status::success()
        : db::run(library,
                  QStringLiteral("insert into bccltab (clbh, clmc, clgg, cldw, cljj, clscj, zc) values (?, ?, ?, ?, ?, ?, ?)"),
                  fields, kMaterialOperation);
    // A replaced material's class row gives way, so that readers, which take
    // the first row of a code, see its present class.
    if (status.ok())
        status = db::run(library, QStringLiteral("delete from clfx where clbh=?"), {entry.code}, kMaterialOperation);
    if (status.ok() && entry.mainClass) {
        Result<QVariant> last = db::scalar(library,
                                           QStringLiteral("select clxh from clfx where zcxh=? order by rowid desc limit 1"),
                                           {*entry.mainClass}, kMaterialOperation);
        if (!last.ok())
            return last.status();
        const int serial = last->isValid() ? last->toInt() + 1 : 1;
        status = db::run(library, QStringLiteral("insert into clfx (zcxh, clxh, clbh, dwrate) values (?, ?, ?, 1)"),
                         {*entry.mainClass, serial, entry.code}, kMaterialOperation);
    }
    if (!status.ok())
        return status;

    PriceFiles priceFiles;
    status = priceFiles.open(workDir);
    if (status.ok())
        status = priceFiles.writeMarketPrice(entry.code, entry.marketPrice);
    if (status.ok())
        status = priceFiles.commit();
    if (!status.ok())
        return status;
    return transaction.commit();
}

// ----- Ships and machines -----------------------------------------------------------

int slotCount(int type)
{
    return type == kMachineType ? 5 : 3;
}

Result<std::vector<ShipRow>> ships(const QSqlDatabase& library)
{
    Result<QSqlQuery> query = db::exec(
        library, QStringLiteral("select cjbh, cjmc, cjgg, cjdw, cjjj from bccj order by cjbh"), {}, kShipOperation);
    if (!query.ok())
        return query.status();
    std::vector<ShipRow> rows;
    while (query->next())
        rows.push_back({query->value(0).toString(), query->value(1).toString(), query->value(2),
                        query->value(3).toString(), numberOf(query->value(4))});
    return rows;
}

Result<bool> hasShip(const QSqlDatabase& library, const QString& code)
{
    return holdsRow(library, QStringLiteral("select 1 from bccj where cjbh=? limit 1"), code, kShipOperation);
}

namespace {

Result<std::array<QString, 5>> componentCodes(const QSqlDatabase& library, int type)
{
    Result<QSqlQuery> query = db::exec(
        library, QStringLiteral("select clbh1, clbh2, clbh3, clbh4, clbh5 from cjclbh where clid=? order by rowid limit 1"),
        {type}, kShipOperation);
    if (!query.ok())
        return query.status();
    if (!query->next())
        return Status::failure(kShipOperation, QStringLiteral("cjclbh has no row for type %1").arg(type))
            .withUserText(QStringLiteral("补充料机库中没有该船机类型的二类费用组成，无法计算船机基价。"));
    std::array<QString, 5> codes;
    for (int i = 0; i < 5; ++i)
        codes[size_t(i)] = query->value(i).toString();
    return codes;
}

} // namespace

Result<double> shipBasePrice(const QSqlDatabase& library, const QSqlDatabase& basePrice, const ShipEntry& entry)
{
    Result<std::array<QString, 5>> codes = componentCodes(library, entry.type);
    if (!codes.ok())
        return codes.status();
    double sum = 0;
    for (int slot = 0; slot < slotCount(entry.type); ++slot) {
        const QString& code = (*codes)[size_t(slot)];
        Result<QVariant> price = db::scalar(
            basePrice, QStringLiteral("select cljj from nhcl where clbh=? order by rowid limit 1"), {code}, kShipOperation);
        if (!price.ok())
            return price.status();
        if (!price->isValid())
            return Status::failure(kShipOperation, QStringLiteral("zqjjk.mdb has no row for %1").arg(code))
                .withUserText(QStringLiteral("基价库 zqjjk.mdb 中没有二类费用组成“%1”，无法计算船机基价。").arg(code));
        sum += num::roundFmt(entry.quantities[size_t(slot)] * numberOf(*price), 2);
    }
    return num::roundFmt(entry.firstClassCost + sum, 2);
}

Status saveShip(const QSqlDatabase& library, const QSqlDatabase& basePrice, const ShipEntry& entry)
{
    Result<std::array<QString, 5>> codes = componentCodes(library, entry.type);
    if (!codes.ok())
        return codes.status();
    Result<double> price = shipBasePrice(library, basePrice, entry);
    if (!price.ok())
        return price.status();

    db::Transaction transaction(library, kShipOperation);
    Result<bool> exists = hasShip(library, entry.code);
    if (!exists.ok())
        return exists.status();
    if (!*exists) {
        Status added = db::run(library, QStringLiteral("insert into bccj (cjbh) values (?)"), {entry.code}, kShipOperation);
        if (!added.ok())
            return added;
    }
    QString sql = QStringLiteral("update bccj set cjmc=?, cjdw=?, cjlx=?, ylfy=?, cjjj=?");
    QVariantList values = {num::cutToWidth(entry.name.trimmed(), textlimits::kResourceName),
                           num::cutToWidth(entry.unit.trimmed(), textlimits::kUnit), entry.type, entry.firstClassCost,
                           *price};
    if (!entry.detail.trimmed().isEmpty()) {
        sql += QStringLiteral(", cjgg=?");
        values.append(num::cutToWidth(entry.detail.trimmed(), textlimits::kResourceSpec));
    }
    // Every slot is written: the unused ones empty, so that a ship that
    // replaces a machine keeps no machinery components.
    for (int slot = 1; slot <= 5; ++slot) {
        const bool used = slot <= slotCount(entry.type);
        sql += QStringLiteral(", cl%1=?, %2=?").arg(slot).arg(db::ident(QString::number(slot)));
        values.append(used ? QVariant((*codes)[size_t(slot - 1)]) : QVariant());
        values.append(used ? QVariant(entry.quantities[size_t(slot - 1)]) : QVariant());
    }
    sql += QStringLiteral(" where cjbh=?");
    values.append(entry.code);
    Status written = db::run(library, sql, values, kShipOperation);
    if (!written.ok())
        return written;
    return transaction.commit();
}

} // namespace supplib
