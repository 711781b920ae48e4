#include "common/database.h"
#include "common/headerstore.h"
#include "project/resultfile.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

namespace {

class HeaderStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(resultfile::create(fixtures::programDir(), dir.path(), fixtures::header("H1")).ok());
        Result<QSqlDatabase> opened = db::open(QStringLiteral("header-store"), resultfile::path(dir.path(), "H1"));
        ASSERT_TRUE(opened.ok()) << opened.status().text().toStdString();
        file = *opened;
    }
    void TearDown() override { db::closeAll(); }

    QString value(const char* sql) { return db::scalar(file, QString::fromUtf8(sql))->toString(); }

    fixtures::WorkDir dir;
    QSqlDatabase file;
};

} // namespace

// A file holding a second header row (written by no code of the program)
// keeps it as it is: every write of the header takes the first row, the
// offshore flag, the code of a copy and the analysis flag as much as the
// header window's rewrite.
TEST_F(HeaderStore, EveryWriteTakesTheFirstRowOnly)
{
    ASSERT_TRUE(db::run(file, "insert into info (gcdh, gcmc, wh, gljfx_id) values ('SECOND', '第二行', 0, 7)").ok());
    ProjectHeader h = fixtures::header("NEW");
    h.gcmc = QStringLiteral("新名称");
    h.wh = true;
    h.gljfxId = 1;
    const struct {
        const char* what;
        unsigned cols;
        const char* firstRow; // the first row after the write
    } cases[] = {
        {"offshore flag", HeaderCol::wh, "select wh from info order by rowid limit 1"},
        {"code", HeaderCol::gcdh, "select gcdh from info order by rowid limit 1"},
        {"analysis flag", HeaderCol::gljfxId, "select gljfx_id from info order by rowid limit 1"},
        {"header window", HeaderCol::edited, "select gcmc from info order by rowid limit 1"},
    };
    const QStringList expected = {"-1", "NEW", "1", "新名称"};
    for (size_t i = 0; i < std::size(cases); ++i) {
        Result<int> changed = headerstore::Store(file).update(cases[i].cols, h, "test");
        ASSERT_TRUE(changed.ok()) << cases[i].what;
        EXPECT_EQ(*changed, 1) << cases[i].what;
        EXPECT_EQ(value(cases[i].firstRow), expected[static_cast<int>(i)]) << cases[i].what;
        EXPECT_EQ(value("select gcdh || '/' || gcmc || '/' || wh || '/' || gljfx_id from info order by rowid desc limit 1"),
                  "SECOND/第二行/0/7")
            << cases[i].what;
    }
}

// The offshore flag reads true as each writer stores it; a Null is told
// apart from a stored 0 or empty text.
TEST_F(HeaderStore, ReadsTheFlagAsStoredAndMarksNulls)
{
    const struct {
        QVariant stored;
        bool offshore;
        bool null;
    } cases[] = {
        {-1, true, false}, {1, true, false}, {QStringLiteral("True"), true, false}, {0, false, false},
        {QVariant(QMetaType(QMetaType::Int)), false, true},
    };
    for (const auto& c : cases) {
        const QVariant code = c.null ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QStringLiteral(""));
        ASSERT_TRUE(db::run(file, "update info set wh=?, gcdh=?", {c.stored, code}).ok());
        Result<ProjectHeader> h = headerstore::Store(file).read(HeaderCol::wh | HeaderCol::gcdh, "test");
        ASSERT_TRUE(h.ok());
        EXPECT_EQ(h->wh, c.offshore) << c.stored.toString().toStdString();
        EXPECT_EQ(h->isNull(HeaderCol::wh), c.null) << c.stored.toString().toStdString();
        EXPECT_EQ(h->isNull(HeaderCol::gcdh), c.null);
        EXPECT_FALSE(h->isNull(HeaderCol::gcmc)) << "a column not read is not Null";
    }
}

// A file without its header row: the windows' read fails, the documents
// print a header of Nulls, and a write that needs the row says so.
TEST_F(HeaderStore, FileWithoutHeaderRow)
{
    ASSERT_TRUE(db::run(file, "delete from info").ok());
    headerstore::Store store(file);
    Result<std::optional<ProjectHeader>> first = store.first(HeaderCol::all, "test");
    ASSERT_TRUE(first.ok());
    EXPECT_FALSE(first->has_value());
    EXPECT_FALSE(store.read(HeaderCol::all, "test").ok());

    Result<ProjectHeader> blank = store.readOrBlank(HeaderCol::gcmc | HeaderCol::gcsl | HeaderCol::djdq, "test");
    ASSERT_TRUE(blank.ok());
    EXPECT_TRUE(blank->gcmc.isEmpty());
    EXPECT_EQ(blank->gcsl, 0);
    EXPECT_EQ(blank->djdq, 0);
    EXPECT_TRUE(blank->isNull(HeaderCol::gcmc) && blank->isNull(HeaderCol::gcsl) && blank->isNull(HeaderCol::djdq));
    EXPECT_FALSE(blank->isNull(HeaderCol::gcdh));

    Result<std::optional<QString>> fault = store.byteRangeFault("test");
    ASSERT_TRUE(fault.ok());
    EXPECT_EQ(fault->value_or(QString()), "the file has no header row");

    const ProjectHeader h = fixtures::header("X");
    EXPECT_EQ(*store.update(HeaderCol::wh, h, "test"), 0);
    EXPECT_FALSE(store.write(HeaderCol::wh, h, "test").ok());
    EXPECT_EQ(db::scalar(file, "select count(*) from info")->toInt(), 0) << "no write adds a header row";
}

// The numbers a file or a rule is chosen by are checked as stored, before
// they are read as whole numbers: a Null or a whole number 0..255 is sound,
// anything else names its column and value.
TEST_F(HeaderStore, TheRegionKindAndClassAreCheckedAsStored)
{
    const struct {
        const char* column;
        QVariant stored;
        const char* fault; // "" for a sound value
    } cases[] = {
        {"djdq", 255, ""},
        {"djdq", QVariant(), ""},
        {"djdq", 300, "info.djdq = 300 lies outside 0..255"},
        {"djdq", -1, "info.djdq = -1 lies outside 0..255"},
        {"gys", 2.5, "info.gys = 2.5 lies outside 0..255"},
        {"gclb", QStringLiteral("三"), "info.gclb = 三 lies outside 0..255"},
        {"gclb", QStringLiteral("4"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        ASSERT_TRUE(db::run(file, "update info set djdq=0, gys=1, gclb=1").ok());
        ASSERT_TRUE(db::run(file, QStringLiteral("update info set %1=?").arg(c.column), {c.stored}).ok());
        Result<std::optional<QString>> fault = headerstore::Store(file).byteRangeFault("test");
        ASSERT_TRUE(fault.ok());
        EXPECT_EQ(fault->value_or(QString()), QString::fromUtf8(c.fault)) << c.stored.toString().toStdString();
    }
}
