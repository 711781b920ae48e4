/*
 * Keeps the tables behind the picking of resources: gljxz holds the codes with their type and
 * tick, gljlx the types with their names. RebuildSelection gathers codes, filters them by the
 * writer's profile and writes both tables with the ticks off. SelectionOfType, SetTick and
 * SetTicks then read and change the ticks in gljxz. FinishSelection cuts gljxz down to the ticked
 * codes and refills gljfxb with the numbers of the estimate tables that use them, so it has to
 * come after the ticking. For the labour-material and vessel pickers it also fills gljxz1.
 */
#include "analysis/selection.h"

#include "analysis/analysiscodes.h"
#include "common/appsettings.h"
#include "common/database.h"
#include "common/numtext.h"
#include "project/estimaterows.h"

#include <QSet>
#include <QUuid>

#include <algorithm>
#include <map>
#include <set>

namespace analysis {

namespace {

const QString kOperation = QStringLiteral("重建工料机选择表");

// What a writer takes, and how it lists the types.
struct WriterProfile {
    bool fromLines;  // data.ljbh; otherwise gllist.cldh (or the codes passed)
    bool (*takes)(const QString& code);
    bool (*listsType)(int type);
    const char* type202;
    bool labourFirst;
};

bool startsWithAny(const QString& code, std::initializer_list<const char*> prefixes)
{
    for (const char* p : prefixes)
        if (code.startsWith(QLatin1String(p)))
            return true;
    return false;
}

// The profiles are static, so the returned reference stays valid after the call. UnitPriceWindow
// leaves the switch by its break and is served by the final return.
const WriterProfile& profile(SelectionWriter writer)
{
    static const WriterProfile resourcePicker{
        true, [](const QString&) { return true; }, [](int) { return true; }, "补充船机", false};
    // The type range mirrors the code filter: resourceTypeNumber puts 60 and 70 codes at 100 and
    // above, and BJ at 202.
    static const WriterProfile vesselPicker{
        true, [](const QString& c) { return startsWithAny(c, {"BJ", "60", "70"}); },
        [](int t) { return (t >= 100 && t < 200) || t == 202; }, "补充船机", false};
    static const WriterProfile labourMaterialPicker{
        true,
        [](const QString& c) {
            // BC has to be accepted on its own, because the second half refuses every code that
            // begins with B, BJ included.
            return c.startsWith(QLatin1String("BC"))
                || (!c.startsWith(QLatin1Char('B')) && !startsWithAny(c, {"60", "70", "27"}));
        },
        [](int t) { return t < 100 || t == 201; }, "补充船机", true};
    static const WriterProfile resourceList{
        false, [](const QString& c) { return !startsWithAny(c, {"26", "27"}); }, [](int) { return true; },
        "补充料机", false};
    static const WriterProfile unitPriceWindow{
        false,
        [](const QString& c) { return !startsWithAny(c, {"26", "27"}) && c.left(6) != QLatin1String("70- 11"); },
        [](int) { return true; }, "补充料机", false};
    switch (writer) {
    case SelectionWriter::ResourcePicker:
        return resourcePicker;
    case SelectionWriter::VesselPicker:
        return vesselPicker;
    case SelectionWriter::LabourMaterialPicker:
        return labourMaterialPicker;
    case SelectionWriter::ResourceList:
        return resourceList;
    case SelectionWriter::UnitPriceWindow:
        break;
    }
    return unitPriceWindow;
}

Result<QStringList> sourceCodes(const QSqlDatabase& project, const WriterProfile& p)
{
    // Repeated codes stay in this list; RebuildSelection drops them when it fills its map.
    QStringList codes;
    if (p.fromLines) {
        Status status = estrows::Store(project).eachLine(
            estrows::LineCol::ljbh, estrows::LineOrder::Written,
            [&](const estrows::LineRow& line) { codes.append(line.ljbh); }, kOperation);
        if (!status.ok())
            return status;
        return codes;
    }
    Result<QSqlQuery> q = db::exec(project, QStringLiteral("select cldh from gllist order by rowid"), {}, kOperation);
    if (!q.ok())
        return q.status();
    while (q->next())
        codes.append(q->value(0).toString());
    return codes;
}

// The names of the types below 200 from gljcxk.mdb.
Status nameTypes(const AppSettings& state, std::map<int, QString>& names, const std::map<QString, int>& firstCodes)
{
    std::set<int> wanted;
    for (const auto& [type, name] : names)
        if (type < 200)
            wanted.insert(type);
    // 201 and 202 have their fixed names already, so a selection of supplementary items alone does
    // not need the library at all.
    if (wanted.empty())
        return Status::success();
    // Qt keeps connections by name, and adding one under a name in use drops the earlier one; a
    // fresh name for each call avoids that.
    const QString connection = QStringLiteral("ResTypeDb-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    Status status;
    {
        Result<QSqlDatabase> library =
            db::open(connection, state.programDir + QStringLiteral("gljcxk.mdb"), db::Access::ReadOnly);
        if (!library.ok()) {
            status = library.status();
            status.withUserText(QStringLiteral("资源类型库 gljcxk.mdb 打不开，工料机类型列表没有建成。"));
        }
        for (auto it = wanted.begin(); status.ok() && it != wanted.end(); ++it) {
            Result<QVariant> found =
                db::scalar(*library, QStringLiteral("select gljlxmc1 from gljmc1 where gljlxbh1=? limit 1"), {*it},
                           QStringLiteral("读取 gljmc1"));
            if (!found.ok()) {
                status = found.status();
                break;
            }
            // A type without a name fails the whole rebuild. The map runs in code order, so the
            // message names the lowest code of that type.
            if (!found->isValid()) {
                QString code;
                for (const auto& [c, type] : firstCodes)
                    if (type == *it) {
                        code = c;
                        break;
                    }
                status = Status::failure(QStringLiteral("读取 gljmc1"),
                                         QStringLiteral("no type %1 (code %2)").arg(*it).arg(code))
                             .withUserText(QStringLiteral("资源类型库 gljcxk.mdb 中没有“%1”的类型 %2，工料机类型列表不完整。")
                                               .arg(code)
                                               .arg(*it));
                break;
            }
            names[*it] = found->toString();
        }
    }
    // Reached after a failure too, since the loop breaks instead of returning. The library handle
    // has ended with the inner block, as Qt expects before a connection is removed.
    db::close(connection);
    return status;
}

} // namespace

// Codes that begin with B but are neither BC nor BJ get no number, which keeps them out of the
// selection.
std::optional<int> resourceTypeNumber(const QString& code)
{
    const QString prefix = code.left(2);
    if (prefix == QLatin1String("BC"))
        return 201;
    if (prefix == QLatin1String("BJ"))
        return 202;
    if (prefix.startsWith(QLatin1Char('B')))
        return std::nullopt;
    // Characters 4 to 6 hold the group: "60-  1- 1" gives 1 + 99 = 100 and "70-  1- 1" gives 1 +
    // 111 = 112. Groups 1 to 12 of 60 fill 100 to 111, so the two ranges stay apart as long as 60
    // has no higher group.
    if (prefix == QLatin1String("60"))
        return static_cast<int>(num::val(code.mid(3, 3))) + 99;
    if (prefix == QLatin1String("70"))
        return static_cast<int>(num::val(code.mid(3, 3))) + 111;
    // The remaining codes use their first two characters as the number: "50-  1- 1" gives 50.
    return static_cast<int>(num::val(prefix));
}

Result<std::vector<ResourceType>> RebuildSelection(const QSqlDatabase& project, const AppSettings& state,
                                                  SelectionWriter writer, const QStringList& given)
{
    const WriterProfile& p = profile(writer);
    QStringList source = given;
    // Only UnitPriceWindow works on the codes passed in; for the other writers the list read from
    // the project replaces them.
    if (writer != SelectionWriter::UnitPriceWindow) {
        Result<QStringList> read = sourceCodes(project, p);
        if (!read.ok())
            return read.status();
        source = *read;
    }
    std::map<QString, int> picks; // code order, each code once
    for (const QString& code : source) {
        if (!p.takes(code) || picks.count(code))
            continue;
        if (std::optional<int> type = resourceTypeNumber(code))
            picks.emplace(code, *type);
    }

    // The types in the order of their first code, then named.
    std::vector<int> order;
    // Also the record of types already listed: a type enters with an empty name, which is filled
    // in further down.
    std::map<int, QString> names;
    // Entering the labour type ahead of the loop makes the loop skip it later. With picks of types
    // 1 and 50, the order becomes 50, 1 instead of 1, 50.
    const bool labour = p.labourFirst && picks.count(codes::labour);
    if (labour) {
        order.push_back(picks.at(codes::labour));
        names.emplace(order.back(), QString());
    }
    for (const auto& [code, type] : picks) {
        if (names.count(type) || !p.listsType(type))
            continue;
        order.push_back(type);
        names.emplace(type, QString());
    }
    if (names.count(201))
        names[201] = QStringLiteral("补充材料");
    if (names.count(202))
        names[202] = QString::fromUtf8(p.type202);
    // The names are looked up before the transaction starts, so a library that cannot be read
    // leaves gljxz and gljlx as they were.
    if (Status s = nameTypes(state, names, picks); !s.ok())
        return s;
    // Code order is not number order: a code beginning with 80 sorts after "70-  1- 1", yet its
    // type 80 is lower than 112.
    if (!p.labourFirst)
        std::sort(order.begin(), order.end());

    db::Transaction transaction(project, kOperation);
    Status status = db::run(project, QStringLiteral("delete from gljxz"), {}, kOperation);
    if (status.ok())
        status = db::run(project, QStringLiteral("delete from gljlx"), {}, kOperation);
    for (auto it = picks.begin(); status.ok() && it != picks.end(); ++it)
        status = db::run(project, QStringLiteral("insert into gljxz (clbh, clh, xzid) values (?, ?, 0)"),
                         {it->first, it->second}, kOperation);
    std::vector<ResourceType> types;
    for (auto it = order.begin(); status.ok() && it != order.end(); ++it) {
        types.push_back(ResourceType{*it, names.at(*it)});
        status = db::run(project, QStringLiteral("insert into gljlx (clh, cllxmc) values (?, ?)"),
                         {*it, names.at(*it)}, kOperation);
    }
    // The first failed statement stops the loops through status.ok(), so the commit is reached
    // only when each delete and insert has succeeded.
    if (status.ok())
        status = transaction.commit();
    if (!status.ok())
        return status;
    return types;
}

Result<std::vector<SelectionRow>> SelectionOfType(const QSqlDatabase& project, int type)
{
    Result<QSqlQuery> q = db::exec(project, QStringLiteral("select clbh, xzid from gljxz where clh = ? order by clbh"),
                                   {type}, QStringLiteral("读取工料机选择表"));
    if (!q.ok())
        return q.status();
    std::vector<SelectionRow> rows;
    // A null xzid reads as 0 and so counts as not ticked.
    while (q->next())
        rows.push_back(SelectionRow{q->value(0).toString(), q->value(1).toInt() == 1});
    return rows;
}

// A code that gljxz lacks matches no row, and the call then changes nothing.
Status SetTick(const QSqlDatabase& project, const QString& code, bool ticked)
{
    return db::run(project, QStringLiteral("update gljxz set xzid = ? where clbh = ?"), {ticked ? 1 : 0, code},
                   QStringLiteral("选择工料机"));
}

// Rows outside the group keep their ticks, so groups can be set one after another. All leaves the
// condition empty and reaches every row.
Status SetTicks(const QSqlDatabase& project, TickGroup group, bool ticked)
{
    QString where;
    switch (group) {
    case TickGroup::All:
        break;
    case TickGroup::LabourMaterial:
        where = QStringLiteral(" where substr(clbh, 1, 1) <> 'J' and substr(clbh, 1, 2) not in ('27', 'BJ')");
        break;
    case TickGroup::VesselMachine:
        where = QStringLiteral(" where substr(clbh, 1, 2) in ('60', '70', 'BJ')");
        break;
    }
    return db::run(project, QStringLiteral("update gljxz set xzid = ?") + where, {ticked ? 1 : 0},
                   QStringLiteral("选择工料机"));
}

Result<QStringList> FinishSelection(const QSqlDatabase& project, SelectionWriter writer)
{
    const QString operation = QStringLiteral("完成工料机选择");
    db::Transaction transaction(project, operation);
    // Null is tested by itself because in SQL "xzid <> 1" is not true for a null, and such rows
    // would stay.
    Status status = db::run(project, QStringLiteral("delete from gljxz where xzid is null or xzid <> 1"), {}, operation);
    QStringList chosen;
    if (status.ok()) {
        Result<QSqlQuery> q = db::exec(project, QStringLiteral("select clbh from gljxz order by clbh"), {}, operation);
        if (!q.ok())
            status = q.status();
        else
            while (q->next())
                chosen.append(q->value(0).toString());
    }
    // The writer is tested first, so the other writers keep plain code order. removeOne tells
    // whether labour was ticked at all; if it was not, it is not put in front.
    if (writer == SelectionWriter::LabourMaterialPicker && chosen.removeOne(codes::labour))
        chosen.prepend(codes::labour);
    if (status.ok())
        status = db::run(project, QStringLiteral("delete from gljfxb"), {}, operation);
    // The tables that use a chosen resource, in number order, read through
    // the store of the lines.
    std::set<int> tablesUsing;
    if (status.ok()) {
        const QSet<QString> picked(chosen.cbegin(), chosen.cend());
        status = estrows::Store(project).eachLine(
            estrows::LineCol::gjbxh | estrows::LineCol::ljbh, estrows::LineOrder::None,
            [&](const estrows::LineRow& line) {
                if (picked.contains(line.ljbh))
                    tablesUsing.insert(line.gjbxh);
            },
            operation);
    }
    // The set gives each table number once and in ascending order, whatever order the lines came
    // in: matches in tables 7, 3, 7 write 3, then 7.
    for (auto it = tablesUsing.cbegin(); status.ok() && it != tablesUsing.cend(); ++it)
        status = db::run(project, QStringLiteral("insert into gljfxb (gjbxh) values (?)"), {*it}, operation);
    const bool printout =
        writer == SelectionWriter::LabourMaterialPicker || writer == SelectionWriter::VesselPicker;
    // Writers other than the two pickers leave gljxz1 as it was last filled.
    if (printout && status.ok())
        status = db::run(project, QStringLiteral("delete from gljxz1"), {}, operation);
    // The new rows name clbh alone, so clh and xzid fall to their column defaults and the types
    // and ticks are not carried over. RebuildSelection has to run before the next picking.
    if (writer == SelectionWriter::LabourMaterialPicker && status.ok()) {
        // gljxz rewritten in print order, the codes alone.
        status = db::run(project, QStringLiteral("delete from gljxz"), {}, operation);
        for (int i = 0; status.ok() && i < chosen.size(); ++i)
            status = db::run(project, QStringLiteral("insert into gljxz (clbh) values (?)"), {chosen[i]}, operation);
    }
    // gljxz1 takes the codes in the order of the list: labour first for LabourMaterialPicker, code
    // order for VesselPicker.
    for (int i = 0; printout && status.ok() && i < chosen.size(); ++i)
        status = db::run(project, QStringLiteral("insert into gljxz1 (clbh) values (?)"), {chosen[i]}, operation);
    if (status.ok())
        status = transaction.commit();
    if (!status.ok())
        return status;
    // With nothing ticked this is an empty list and still a success; gljxz and gljfxb are then
    // empty too.
    return chosen;
}

} // namespace analysis
