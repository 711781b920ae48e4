/*
 * Validates the boxes of a new project and turns them into a result file, a unit-price file where
 * the region lacks one, and an open project. check() yields the first refusal, which refusalText
 * and refusalFocus translate into a message and a box to focus. create() runs check() again
 * itself, then builds the header through takeBoxes and fills the caller's OpenProject only after
 * its last step has succeeded.
 */
#include "project/newproject.h"

#include "common/appsettings.h"
#include "common/database.h"
#include "common/headerstore.h"
#include "common/openproject.h"
#include "project/projectdb.h"
#include "project/projectlock.h"
#include "project/unitpricefile.h"

#include <QDir>
#include <QFileInfo>

namespace newproject {

Refusal check(const HeaderBoxes& entries)
{
    if (entries.code.trimmed().isEmpty())
        return Refusal::NoCode;
    // The length is taken from the text as typed, so surrounding blanks count: eight letters with
    // three blanks make 11 and are refused.
    if (entries.code.size() > 10)
        return Refusal::CodeTooLong;
    // The verdict is derived from the text badCodeText picks, so the refusal and its message
    // cannot disagree.
    if (!resultfile::isValidCode(entries.code.trimmed()))
        return badCodeText(entries.code) == kLeadingDot ? Refusal::LeadingDot : Refusal::BadCode;
    if (entries.region.trimmed().isEmpty())
        return Refusal::NoRegion;
    if (!resultfile::regionFromText(entries.region))
        return Refusal::BadRegion;
    if (!num::readTyped(entries.quantity, resultfile::worksQuantityField()))
        return Refusal::BadQuantity;
    return Refusal::None;
}

QString refusalText(Refusal refusal, const HeaderBoxes& entries)
{
    switch (refusal) {
    case Refusal::None: return QString();
    case Refusal::NoCode: return QStringLiteral("请输入工程代码！");
    case Refusal::CodeTooLong: return kCodeTooLong;
    case Refusal::BadCode: return kBadCodeChars;
    case Refusal::LeadingDot: return kLeadingDot;
    case Refusal::NoRegion: return QStringLiteral("请输入单价地区号！");
    case Refusal::BadRegion: return QStringLiteral("单价地区号应为0到255之间的整数！");
    // The text is read once more because the reason depends on what was typed.
    case Refusal::BadQuantity: return num::readTyped(entries.quantity, resultfile::worksQuantityField()).refusal;
    }
    return QString();
}

const char* refusalFocus(Refusal refusal)
{
    if (refusal == Refusal::BadQuantity)
        return "gcjlsl";
    // Code refusals, and None as well, lead to "dm".
    return refusal == Refusal::NoRegion || refusal == Refusal::BadRegion ? "djdq" : "dm";
}

QString badCodeText(const QString& code)
{
    // The leading point is named only when it is the code's one fault.
    QString rest = code.trimmed();
    if (!rest.startsWith(QLatin1Char('.')))
        return kBadCodeChars;
    // This must be tested before the point is replaced: "..a" would turn into "x.a" and lose its
    // double point.
    const bool onlyTheLeadingPoint = !rest.contains(QStringLiteral(".."));
    // Putting a harmless letter in place of the point shows whether anything else is wrong. ".ab"
    // becomes "xab" and passes, so the point is named; ".a*b" becomes "xa*b" and gets the general
    // text.
    rest[0] = QLatin1Char('x');
    return onlyTheLeadingPoint && resultfile::isValidCode(rest) ? kLeadingDot : kBadCodeChars;
}

bool isForbiddenCodeChar(QChar c)
{
    // Single characters only; a leading point or ".." gets past this filter and is caught at OK.
    static const QString forbidden = QStringLiteral(" ?*/\\:;<>");
    return forbidden.contains(c);
}

bool resultFileExists(const QString& workDir, const QString& code)
{
    const QString name = code.trimmed() + QStringLiteral(".zq");
    // entryList treats the name as a wildcard pattern, so a code like "a*" could list "ab.zq";
    // contains() then insists on the literal name.
    return QDir(workDir).entryList({name}, QDir::Files | QDir::CaseSensitive).contains(name);
}

void takeBoxes(ProjectHeader& header, const HeaderBoxes& boxes, BoxTexts texts)
{
    const bool names = texts != BoxTexts::Edited;
    const bool unit = texts == BoxTexts::Merged;
    header.gcdh = boxes.code.trimmed();
    header.gcmc = names ? boxes.name.trimmed() : boxes.name;
    header.gcjldw = unit ? boxes.unit.trimmed() : boxes.unit;
    header.gcsl = resultfile::worksQuantityFromText(boxes.quantity);
    header.bzr = names ? boxes.compiledBy.trimmed() : boxes.compiledBy;
    header.jhr = names ? boxes.reviewer.trimmed() : boxes.reviewer;
    header.bzrq = boxes.date.trimmed();
    // Text that passed check() has a region here. Since 0 is itself a valid region, unchecked text
    // would quietly become region 0.
    header.djdq = resultfile::regionFromText(boxes.region).value_or(0);
}

ProjectHeader header(const Entries& entries)
{
    ProjectHeader h;
    takeBoxes(h, entries, BoxTexts::Created);
    // The box indexes count from 0 and the stored values from 1, so kindIndex 1 is stored as 2 and
    // worksClassIndex 3 as class 4.
    headerstore::setBasis(h, entries.kindIndex + 1, entries.worksClassIndex + 1, entries.offshore);
    return h;
}

Status create(AppSettings& state, OpenProject& open, const Entries& entries)
{
    const Refusal refused = check(entries);
    if (refused != Refusal::None)
        return Status::failure(QStringLiteral("create project"), refusalText(refused, entries));
    const ProjectHeader h = header(entries);
    state.estimateKind = h.gys;
    db::closeAll();
    // Emptying the project also lets go of the lock it holds, which has to happen before acquire()
    // below, as the new code may name the same file.
    open = OpenProject();
    // A file of this code that another running instance holds open is never
    // replaced; the new project is held from its creation on.
    const QString path = resultfile::path(state.workDir, h.gcdh);
    Result<projectlock::Lock> lock = projectlock::acquire(path);
    if (!lock.ok())
        return lock.status();

    // The unit-price file first: a failure there leaves every result file as it was.
    const QString priceLibPath = unitpricefile::path(state.workDir, h.djdq);
    // A price file the region already has is used as it stands, never rebuilt.
    if (!QFileInfo::exists(priceLibPath)) {
        Status created = unitpricefile::create(state.programDir, state.workDir, h.djdq,
                                               unitpricefile::IdentityRow::RegionOnly);
        if (!created.ok())
            return created;
    }
    Status created = resultfile::create(state.programDir, state.workDir, h);
    if (!created.ok())
        return created;

    state.lastRegionNo = h.djdq;
    Result<QSqlDatabase> project = db::open(filetasks::kProjectDb, path);
    if (!project.ok())
        return project.status();
    // Filled in a local first, so a failed open leaves the caller's project empty. The copied lock
    // keeps the file held after this function returns.
    OpenProject opened;
    opened.path = path;
    opened.lock = *lock;
    opened.regionNo = h.djdq;
    opened.priceLibPath = priceLibPath;
    opened.offshoreWorks = h.wh;
    open = opened;
    return Status::success();
}

} // namespace newproject
