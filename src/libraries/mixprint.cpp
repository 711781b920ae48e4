/*
 * Fills the printout table for a list of mix codes, and holds the cement label that goes with it.
 * The table is emptied, then each code goes through its family, its family row and its change
 * record into a list of values held by column position, which is inserted as one row. The caption
 * helpers turn component codes into text through the two price libraries, passing a read failure
 * up while a code that is not found is an ordinary result. Emptying and refilling share one
 * transaction, so the rows change together or not at all.
 */
#include "libraries/mixlibrary.h"

#include "common/database.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "estimate/basepricestore.h"
#include "estimate/mixrows.h"
#include "estimate/suppstore.h"
#include "libraries/attachedfiles.h"
#include "libraries/mixlayout.h"
#include "libraries/mixlibraryparts.h"

#include <QFileInfo>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>

namespace mixlib {

using namespace parts;

namespace {

const QString kFineSand = QStringLiteral("细");

bool emptyCode(const QVariant& value)
{
    // A code of blanks alone counts as empty, just as Null does.
    return value.isNull() || value.toString().trimmed().isEmpty();
}

// The name and unit of a component, as "name(unit)"; Null propagates, so a
// library row without a name or unit gives an empty name.
QVariant nameWithUnit(const QVariant& name, const QVariant& unit)
{
    if (name.isNull() || unit.isNull())
        return QVariant();
    return name.toString() + QLatin1Char('(') + unit.toString() + QLatin1Char(')');
}

// The caption of a component the base-price library holds; its code where it
// holds none, so the sheet names what the mix uses.
Result<QVariant> baseComponentName(basepricestore::Store& library, const QString& code)
{
    Result<std::optional<basepricestore::Row>> row = library.row(code);
    if (!row.ok())
        return row.status();
    // The lookup takes the code as stored, blanks included; only the text shown in its place is
    // trimmed.
    if (!*row)
        return QVariant(code.trimmed());
    return nameWithUnit((*row)->clmc, (*row)->cldw);
}

// The same for a supplementary material.
Result<QVariant> suppComponentName(supp::Store& library, const QString& code)
{
    Result<std::optional<supp::MaterialRow>> row = library.material(code);
    if (!row.ok())
        return row.status();
    if (!row->has_value())
        return QVariant(code.trimmed());
    return nameWithUnit((*row)->clmc, (*row)->cldw);
}

} // namespace

QString cementGradeLabel(const QString& cementCode)
{
    // Codes are compared whole, inner and leading blanks included, so they must be padded exactly
    // as stored: " 4-  1-13" gives "42.5:", while "4-1-13" gives nothing.
    struct Grade {
        const char* codes[2];
        const char* grade;
    };
    static const Grade grades[] = {{{" 4-  1- 8", " 4-  1-12"}, "32.5"},
                                   {{" 4-  1- 9", " 4-  1-13"}, "42.5"},
                                   {{" 4-  1-10", " 4-  1-14"}, "52.5"}};
    for (const Grade& grade : grades)
        for (const char* code : grade.codes)
            if (cementCode == QLatin1String(code))
                return QString::fromLatin1(grade.grade) + QLatin1Char(':');
    return QString();
}

Status preparePrint(const QSqlDatabase& hnt, const QSqlDatabase& suppLibrary, const QSqlDatabase& basePrice,
                    const QStringList& codes)
{
    const QString operation = QStringLiteral("准备混凝土清单 hntprt");
    // Opened before the table is emptied, so that a later failure return does not leave the
    // printout emptied or half filled.
    db::Transaction transaction(hnt, operation);
    if (Status emptied = db::run(hnt, QStringLiteral("DELETE FROM hntprt"), {}, operation); !emptied)
        return emptied;
    const QStringList printCols = db::columns(hnt, QStringLiteral("hntprt"));
    // Values are placed by position, and the highest one written is 23 + 10 = 33, the name of slot
    // 10; hence at least 34 columns, in the order the table defines them.
    if (printCols.size() < 34)
        return Status::failure(operation, QStringLiteral("hntprt has %1 columns, 34 needed").arg(printCols.size()));

    supp::Store suppStore(suppLibrary, operation);
    basepricestore::Store basePrices(basePrice);
    for (const QString& code : codes) {
        const ListEntry* family = familyOfCode(code);
        if (!family)
            continue;
        const QString table = QString::fromLatin1(family->table);
        const QStringList cols = db::columns(hnt, table);
        Result<std::optional<QSqlRecord>> mixRow = mixrows::rowOf(hnt, table, code, operation);
        if (!mixRow.ok())
            return mixRow.status();
        if (!*mixRow)
            continue;
        const QSqlRecord& mix = **mixRow;
        auto field = [&](const char* name) { return mix.value(QString::fromLatin1(name)); };

        Result<QSqlQuery> changedQuery = db::exec(
            hnt, QStringLiteral("SELECT gl, tld, tldxg, shb FROM hntxgk WHERE hntbh = ? ORDER BY rowid LIMIT 1"),
            {code}, operation);
        if (!changedQuery.ok())
            return changedQuery.status();

        // Values by hntprt position; unset positions stay Null.
        QVariantList values;
        // An invalid QVariant marks a position as unset; the insert below leaves such a column
        // out.
        for (int i = 0; i < printCols.size(); ++i)
            values << QVariant();
        QString name = field("hntmc").toString();
        QVariant slump = QString::number(family->baseSlump);
        QVariant fineSand;
        // Both marks start as valid text, so their columns are written for every row, changed or
        // not.
        QVariant slumpMark = QStringLiteral("");
        QVariant ratioMark = QStringLiteral("");
        if (changedQuery->next()) {
            name += QStringLiteral(" *");
            if (changedQuery->value(0).toInt() == 1)
                fineSand = kFineSand;
            // The record's slump replaces the family's base slump even when it is Null.
            slump = changedQuery->value(1);
            if (!changedQuery->value(2).isNull())
                slumpMark = changedQuery->value(2);
            // Compared as numbers, so a different spelling of the same ratio sets no mark. A mix
            // changed only in slump or sand gets the star after its name but none here.
            if (numberOf(field("shb")) != numberOf(changedQuery->value(3)))
                ratioMark = QStringLiteral("*");
        }
        values[0] = name;
        values[1] = slump;
        values[2] = field("shb");
        values[3] = fineSand;
        const QString grade = cementGradeLabel(field("snbh").toString());
        // A cement without a known grade leaves the label column unset.
        if (!grade.isEmpty())
            values[4] = grade;
        // Rounded far below any shown decimal, so the kg carry no binary noise.
        values[5] = rounding::converted(numberOf(field("sn")) * 1000);
        values[6] = field("shi");
        values[7] = field("zcs");
        values[8] = field("shui");
        // The family tables do not all have this column; where it is absent the position stays
        // unset.
        if (cols.contains(QStringLiteral("yqj")))
            values[9] = field("yqj");
        values[10] = slumpMark;
        if (cols.contains(QStringLiteral("nx")))
            values[11] = field("nx");
        values[12] = ratioMark;
        if (numberOf(field("lx")) == 1) {
            // Slots 1 to 5 read the wjj columns and 6 to 10 the chl columns, numbered from 1
            // again. Slot 7, for example, reads chlbh2 and chl2, and puts its quantity at position
            // 20 and its name at 30.
            for (int slot = 1; slot <= 10; ++slot) {
                const QString codeColumn = slot <= 5 ? QStringLiteral("wjjbh%1").arg(slot)
                                                     : QStringLiteral("chlbh%1").arg(slot - 5);
                const QString qtyColumn =
                    slot <= 5 ? QStringLiteral("wjj%1").arg(slot) : QStringLiteral("chl%1").arg(slot - 5);
                const QVariant slotCode = mix.value(codeColumn);
                // An empty slot leaves its two positions unset; later slots keep their own places
                // and do not move up.
                if (emptyCode(slotCode))
                    continue;
                const QString text = slotCode.toString();
                const bool supplementary = text.startsWith(QLatin1Char('B'));
                Result<QVariant> caption = supplementary ? suppComponentName(suppStore, text)
                                                         : baseComponentName(basePrices, text);
                if (!caption.ok())
                    return caption.status();
                values[23 + slot] = *caption;
                values[13 + slot] = mix.value(qtyColumn);
            }
        }
        changedQuery->finish();

        QStringList names;
        QStringList marks;
        QVariantList bound;
        for (int i = 0; i < printCols.size(); ++i) {
            // Tests validity, not Null: a typed Null counts as valid and is bound as Null, whereas
            // a caption without name or unit is an invalid QVariant and is skipped.
            if (!values[i].isValid()) // left at the column's default
                continue;
            names << db::ident(printCols[i]);
            marks << QStringLiteral("?");
            bound << values[i];
        }
        if (Status added = db::run(hnt,
                                   QStringLiteral("INSERT INTO hntprt (%1) VALUES (%2)")
                                       .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                                   bound, operation);
            !added)
            return added;
    }
    // The only commit: an empty code list, or one where no mix is found, still commits the emptied
    // table.
    return transaction.commit();
}

} // namespace mixlib
