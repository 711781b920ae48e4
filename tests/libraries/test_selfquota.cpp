#include "estimate/entryfixture.h"

#include "common/numtext.h"
#include "common/rounding.h"
#include "estimate/quotabooks.h"
#include "estimate/temptables.h"
#include "libraries/selfquotadraft.h"
#include "libraries/selfquotastore.h"
#include "libraries/selfquotatable.h"
#include "reports/listexports.h"
#include "reports/sheet.h"
#include "reports/sheetreports.h"

using namespace selfquota;

namespace {

struct L {
    const char* code;
    double consumption;
    bool bracketed = false;
};

entry::SelfQuota makeQuota(const QString& name, double unitQuantity, const QString& unit, std::initializer_list<L> lines)
{
    entry::SelfQuota q;
    q.name = name;
    q.unitQuantity = unitQuantity;
    q.unit = unit;
    for (const L& l : lines)
        q.lines.push_back({QString::fromUtf8(l.code), l.consumption, l.bracketed, QString()});
    return q;
}

entry::SelfQuota longQuota(int lines, const char* code = "50-  1- 1")
{
    entry::SelfQuota q = makeQuota(QStringLiteral("长定额"), 1, QStringLiteral("m3"), {});
    for (int i = 1; i <= lines; ++i)
        q.lines.push_back({QString::fromLatin1(code), double(i), i % 10 == 0, QString()});
    return q;
}

// The resources the worked examples price, at prices of the test's own.
const char* const kPrices = "delete from nhcl where clbh in (' 5- 99- 1', ' 5- 99- 2', '50- 99- 1', '60- 99- 1', "
                            "'65- 99- 1', '70- 12- 1', '70- 13- 1', '26-  1-99');\n"
                            "insert into nhcl (clbh, clmc, clsm, cldw, cljj) values (' 5- 99- 1', '材甲', 'A型', 't', 100);\n"
                            "insert into nhcl (clbh, clmc, clsm, cldw, cljj) values (' 5- 99- 2', '材乙', null, 't', 50);\n"
                            "insert into nhcl (clbh, clmc, clsm, cldw, cljj) values ('50- 99- 1', '工甲', null, '工日', 0.0125);\n"
                            "insert into nhcl (clbh, clmc, clsm, cldw, cljj) values ('60- 99- 1', '船甲', null, '艘班', 100);\n"
                            "insert into nhcl (clbh, clmc, clsm, cldw, cljj) values ('65- 99- 1', '机乙', null, '台班', 100);\n"
                            "insert into nhcl (clbh, clmc, clsm, cldw, cljj) values ('70- 12- 1', '机丙', null, '台班', 10);\n"
                            "insert into nhcl (clbh, clmc, clsm, cldw, cljj) values ('70- 13- 1', '机丁', null, '台班', 10);\n"
                            // A mix, its price stored with all its decimals as its save leaves it.
                            "insert into nhcl (clbh, clmc, clsm, cldw, cljj) values ('26-  1-99', '自编砼', 'C30', '方', 185.6555)";

} // namespace

// ----- Storage ----------------------------------------------------------------------

class SelfQuota : public EntryFixture {
protected:
    void SetUp() override
    {
        EntryFixture::SetUp();
        addRows("zqjjk.mdb", kPrices);
        addRows("bccl.mdb", "insert into bccj (cjbh, cjmc, cjgg, cjdw, cjlx, cjjj) values ('BJ099', '试验船', null, "
                            "'艘班', 1, 100)");
    }
    void TearDown() override
    {
        store.reset();
        prices.reset();
        EntryFixture::TearDown();
    }

    // The library emptied of its demo quotas.
    void emptyLibrary() { addRows("zbdek.mdb", "delete from desm;\ndelete from de;\ndelete from xm;\ndelete from khk"); }

    void openStore()
    {
        Result<Store> opened = Store::open(state);
        ASSERT_TRUE(opened.ok()) << opened.status().text().toStdString();
        store.emplace(*opened);
        Result<PriceSources> sources = PriceSources::open(state);
        ASSERT_TRUE(sources.ok()) << sources.status().text().toStdString();
        prices.emplace(*sources);
    }

    int create(const entry::SelfQuota& quota)
    {
        Result<int> n = store->create(quota);
        EXPECT_TRUE(n.ok()) << n.status().text().toStdString();
        return n.ok() ? *n : 0;
    }

    entry::SelfQuota read(int number)
    {
        Result<std::optional<entry::SelfQuota>> q = store->read(number);
        EXPECT_TRUE(q.ok() && q->has_value()) << number;
        return q.ok() && q->has_value() ? **q : entry::SelfQuota();
    }

    QString library() const { return dir.file(QStringLiteral("zbdek.mdb")); }

    // A draft whose lines are named and priced from the libraries.
    QuotaDraft draftOf(std::initializer_list<L> lines)
    {
        Result<std::vector<DraftLine>> named = nameLines(makeQuota({}, 1, {}, lines).lines, *prices);
        EXPECT_TRUE(named.ok());
        QuotaDraft draft;
        draft.setLines(named.ok() ? *named : std::vector<DraftLine>());
        return draft;
    }

    std::optional<Store> store;
    std::optional<PriceSources> prices;
};

TEST_F(SelfQuota, DeletingRenumbersAllFourTablesAndTheNextNumberFollows)
{
    emptyLibrary();
    openStore();
    EXPECT_EQ(*store->nextNumber(), 1);
    for (int k = 1; k <= 5; ++k)
        create(makeQuota(QStringLiteral("定额%1").arg(k), 1, QStringLiteral("m3"),
                         {{"50-  1- 1", double(k)}, {" 5-  9- 1", 1, k == 4}, {"BC001", 2, k == 3}}));
    ASSERT_TRUE(store->remove(3).ok());

    EXPECT_EQ(fixtures::column(library(), "select zbdebh from desm order by rowid"), (QVariantList{1, 2, 3, 4}));
    EXPECT_EQ(fixtures::column(library(), "select demc from desm order by rowid"),
              (QVariantList{"定额1", "定额2", "定额4", "定额5"}));
    EXPECT_EQ(fixtures::column(library(), "select de from de order by rowid"), (QVariantList{1, 2, 3, 4}));
    EXPECT_EQ(fixtures::column(library(), "select de1 from de order by rowid"), (QVariantList{1.0, 2.0, 4.0, 5.0}));
    EXPECT_EQ(fixtures::column(library(), "select de from xm order by rowid"), (QVariantList{1, 2, 3, 4}));
    // Quota 3's bracket went with it; the former quota 4 keeps its bracket on line 2.
    EXPECT_EQ(fixtures::column(library(), "select debh || '/' || khxh from khk order by debh"), QVariantList{"3/2"});
    EXPECT_EQ(*store->nextNumber(), 5);
    EXPECT_EQ(read(3).nameText(), QStringLiteral("定额4"));

    // The last one goes without renumbering anything.
    ASSERT_TRUE(store->remove(4).ok());
    EXPECT_EQ(fixtures::column(library(), "select zbdebh from desm order by rowid"), (QVariantList{1, 2, 3}));
}

TEST_F(SelfQuota, AQuotaIsWrittenWholeWithItsBracketsAndReadBackAlike)
{
    emptyLibrary();
    openStore();
    const int n = create(makeQuota(QStringLiteral("  护轮坎  "), 100, QStringLiteral(" m3 "),
                                   {{"50-  1- 1", 1.23456}, {" 5-  9- 1", 2, true}, {"BC001", 3}}));
    ASSERT_EQ(n, 1);
    EXPECT_EQ(fixtures::value(library(), "select demc from desm").toString(), QStringLiteral("护轮坎"));
    EXPECT_EQ(fixtures::value(library(), "select gcldw from desm").toString(), QStringLiteral("m3"));
    EXPECT_DOUBLE_EQ(fixtures::value(library(), "select gcl from desm").toDouble(), 100);
    EXPECT_DOUBLE_EQ(fixtures::value(library(), "select de1 from de").toDouble(), 1.235);
    EXPECT_EQ(fixtures::column(library(), "select khxh from khk where debh=1"), QVariantList{2});
    EXPECT_TRUE(fixtures::value(library(), "select bh4 from xm").isNull());

    const entry::SelfQuota back = read(1);
    ASSERT_EQ(back.lines.size(), 3u);
    EXPECT_EQ(back.lines[1].code, QStringLiteral(" 5-  9- 1"));
    EXPECT_TRUE(back.lines[1].bracketed);
    EXPECT_FALSE(back.lines[0].bracketed);

    // A quota without lines is a header with an empty row in de and xm.
    EXPECT_EQ(create(makeQuota(QStringLiteral("空"), 1, QStringLiteral("m"), {})), 2);
    EXPECT_TRUE(read(2).lines.empty());
    EXPECT_EQ(fixtures::value(library(), "select count(*) from khk where debh=2").toInt(), 0);
}

TEST_F(SelfQuota, AnEditFromSevenToFiveLinesEndsTheQuotaAfterLineFive)
{
    emptyLibrary();
    openStore();
    create(makeQuota(QStringLiteral("七行"), 1, QStringLiteral("m"),
                     {{"50-  1- 1", 1}, {" 5-  9- 1", 2}, {"BC001", 3}, {"BJ001", 4}, {"24- 41- 1", 5},
                      {"24- 53- 1", 6, true}, {"13-  8- 1", 7}}));
    ASSERT_TRUE(store->rewrite(1, makeQuota(QStringLiteral("五行"), 10, QStringLiteral("m2"),
                                            {{"50-  1- 1", 1}, {" 5-  9- 1", 2, true}, {"BC001", 3}, {"BJ001", 4},
                                             {"24- 41- 1", 5}}))
                    .ok());
    EXPECT_EQ(fixtures::value(library(), "select bh6 from xm").toString(), QString());
    EXPECT_EQ(fixtures::value(library(), "select bh7 from xm").toString(), QString());
    EXPECT_EQ(fixtures::value(library(), "select de6 + de7 from de").toDouble(), 0);
    EXPECT_EQ(fixtures::column(library(), "select khxh from khk"), QVariantList{2});
    EXPECT_EQ(read(1).lines.size(), 5u);
    EXPECT_EQ(read(1).nameText(), QStringLiteral("五行"));
}

TEST_F(SelfQuota, OneHundredTwentySixLinesStayWholeAndTheNextIsRefused)
{
    emptyLibrary();
    openStore();
    const int n = create(longQuota(kMaxLines));
    ASSERT_EQ(n, 1);
    entry::SelfQuota edited = read(1);
    ASSERT_EQ(edited.lines.size(), size_t(kMaxLines));
    edited.lines.back().bracketed = true;
    edited.lines.back().consumption = 999;
    ASSERT_TRUE(store->rewrite(1, edited).ok());
    const entry::SelfQuota back = read(1);
    ASSERT_EQ(back.lines.size(), size_t(kMaxLines));
    EXPECT_DOUBLE_EQ(back.lines.back().consumption, 999);
    EXPECT_TRUE(back.lines.back().bracketed);
    EXPECT_TRUE(back.lines[119].bracketed); // line 120, past the 45 and 51 of old
    EXPECT_EQ(fixtures::value(library(), "select count(*) from khk").toInt(), 13);

    const QStringList before = fixtures::dump(library());
    Result<int> refused = store->create(longQuota(kMaxLines + 1));
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.status().userText().startsWith(QStringLiteral("自编定额最多容纳126条工料机")));
    EXPECT_EQ(fixtures::dump(library()), before);
}

TEST_F(SelfQuota, WhatTheLibraryCannotKeepIsRefusedBeforeAnythingIsWritten)
{
    openStore();
    const QStringList before = fixtures::dump(library());
    const struct {
        const char* what;
        entry::SelfQuota quota;
        const char* message;
    } cases[] = {
        {"a line without a code", makeQuota("甲", 1, "m", {{"50-  1- 1", 1}, {"  ", 2}, {"BC001", 3}}),
         "第2条工料机没有编号"},
        {"half a unit", makeQuota("甲", 0.5, "m", {{"50-  1- 1", 1}}), "单位数量须为1至32767之间的整数"},
        {"no unit", makeQuota("甲", 0, "m", {{"50-  1- 1", 1}}), "单位数量须为1至32767之间的整数"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Result<int> created = store->create(c.quota);
        ASSERT_FALSE(created.ok());
        EXPECT_TRUE(created.status().userText().startsWith(QString::fromUtf8(c.message)))
            << created.status().userText().toStdString();
        EXPECT_FALSE(store->rewrite(1, c.quota).ok());
    }
    EXPECT_EQ(fixtures::dump(library()), before);
}

TEST_F(SelfQuota, AFailureInsideCreateEditOrDeleteLeavesTheLibraryAsItWas)
{
    openStore();
    create(makeQuota("甲", 1, "m", {{"50-  1- 1", 1, true}}));
    const struct {
        const char* what;
        const char* trigger;
        std::function<Status()> write;
    } cases[] = {
        {"create", "create trigger t before insert on khk begin select raise(abort, 'injected'); end",
         [&] { return store->create(makeQuota("乙", 1, "m", {{"50-  1- 1", 1}, {"BC001", 1, true}})).status(); }},
        {"edit", "create trigger t before update on xm begin select raise(abort, 'injected'); end",
         [&] { return store->rewrite(1, makeQuota("丙", 1, "m", {{"BC001", 1}})); }},
        {"delete", "create trigger t before delete on khk begin select raise(abort, 'injected'); end",
         [&] { return store->remove(1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::execSql(store->database(), QString::fromLatin1(c.trigger));
        const QStringList before = fixtures::dump(library());
        const Status status = c.write();
        EXPECT_FALSE(status.ok());
        EXPECT_FALSE(status.userText().isEmpty());
        EXPECT_EQ(fixtures::dump(library()), before);
        fixtures::execSql(store->database(), QStringLiteral("drop trigger t"));
    }
}

TEST_F(SelfQuota, TheChooserListsByPositionWithUnitTexts)
{
    EXPECT_EQ(listText(3, QStringLiteral("护舷")), QStringLiteral("3. 护舷"));
    EXPECT_EQ(listText(7, QVariant()), QStringLiteral("7. "));
    EXPECT_EQ(unitText({1, {}, 100, QStringLiteral("m3")}), QStringLiteral("100m3"));
    EXPECT_EQ(unitText({1, {}, 0.5, QStringLiteral("t")}), QStringLiteral(".5t"));
    EXPECT_EQ(unitText({1, {}, QVariant(), QVariant()}), QString());
}

// ----- The editor's lines -----------------------------------------------------------

TEST_F(SelfQuota, TypedCodesAreSoughtPaddedAndUnseekableOnesAreRefused)
{
    const struct {
        const char* typed;
        std::optional<QString> sought;
    } cases[] = {
        {"50-1-1", QStringLiteral("50-  1- 1")},
        {" 5-9-1 ", QStringLiteral(" 5-  9- 1")},
        {"bc001", QStringLiteral("BC001")},
        {"BJ002", QStringLiteral("BJ002")},
        {"BX001", std::nullopt},  // neither BC nor BJ
        {"J1-2", std::nullopt},   // a J code with one dash
        {"   ", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(soughtCode(QString::fromLatin1(c.typed)), c.sought) << c.typed;
    EXPECT_EQ(kCodeNotFound, QStringLiteral("料机编号输入错误！请重新输入或按“查询”键"));
}

TEST_F(SelfQuota, ClassTotalsFollowTheEditorsRulesAndOrder)
{
    openStore();
    // Materials worth 200, then the material percentage line with 5: 10, 210.
    QuotaDraft draft = draftOf({{" 5- 99- 1", 1}, {" 5- 99- 2", 2}, {"27- 46- 1", 5}});
    EXPECT_DOUBLE_EQ(draft.line(3).price, 10);
    EXPECT_DOUBLE_EQ(draft.totals().material, 210);
    EXPECT_EQ(cellText(draft.line(3), 3, 5), QStringLiteral("10.00"));
    draft.move(3, 1);
    EXPECT_DOUBLE_EQ(draft.line(1).price, 0);
    EXPECT_DOUBLE_EQ(draft.totals().material, 200);

    // Every base price is taken to the cent, as quota entry takes it: the
    // labour at 0.0125 is priced at 0.01, the mix at 185.6555 at 185.66
    // (10.2 x 185.66 = 1893.73, where its unrounded price gave 1893.69).
    // Labour keeps a third decimal where a material line rounds to two.
    QuotaDraft rounding = draftOf({{"50- 99- 1", 1.25}, {"26-  1-99", 10.2}});
    EXPECT_DOUBLE_EQ(rounding.line(1).price, 0.01);
    EXPECT_DOUBLE_EQ(rounding.totals().labour, 0.013);
    EXPECT_DOUBLE_EQ(rounding.line(2).price, 185.66);
    EXPECT_EQ(cellText(rounding.line(2), 2, 5), QStringLiteral("185.66"));
    EXPECT_DOUBLE_EQ(rounding.totals().material, 1893.73);
    EXPECT_EQ(rounding.unitPriceText(), QStringLiteral("1893.74"));
    // 70-12 is ship/machine, 70-13 nothing; the machine percentage line works on the lines above.
    QuotaDraft machines = draftOf({{"60- 99- 1", 1}, {"70- 12- 1", 10}, {"70- 13- 1", 10}, {"70- 11-35", 3}});
    EXPECT_DOUBLE_EQ(machines.line(4).price, 6);
    EXPECT_DOUBLE_EQ(machines.totals().machine, 206);
    EXPECT_DOUBLE_EQ(machines.totals().material, 0);

    // A bracketed line is shown in brackets and adds nothing; Label5 is per unit quantity.
    QuotaDraft bracket = draftOf({{" 5- 99- 1", 1}, {" 5- 99- 2", 2, true}});
    EXPECT_EQ(cellText(bracket.line(2), 2, 4), QStringLiteral("(2.000)"));
    bracket.unitQuantityText = QStringLiteral("10");
    EXPECT_EQ(bracket.unitPriceText(), QStringLiteral("10.00"));
    bracket.toggleBracket(2);
    EXPECT_EQ(bracket.unitPriceText(), QStringLiteral("20.00"));
    bracket.remove(1);
    bracket.remove(1);
    EXPECT_EQ(bracket.unitPriceText(), QStringLiteral("0.00"));

    // A supplementary item deleted from its library leaves the quota without
    // a price, until its line is bracketed.
    QuotaDraft deleted = draftOf({{" 5- 99- 1", 1}, {"BC999", 2}});
    EXPECT_EQ(cellText(deleted.line(2), 2, 1), QStringLiteral("N/A"));
    EXPECT_EQ(deleted.unitPriceText(), QStringLiteral("N/A"));
    deleted.toggleBracket(2);
    EXPECT_EQ(deleted.unitPriceText(), QStringLiteral("100.00"));
}

TEST_F(SelfQuota, LineOperationsKeepEachLineWholeAndTheQuotaDropsLinesWithoutACode)
{
    openStore();
    QuotaDraft draft = draftOf({{"50-  1- 1", 1}, {"BJ001", 2, true}, {"BC001", 3}});
    ASSERT_TRUE(draft.insertBlank(2).ok());
    EXPECT_TRUE(draft.line(2).code.isEmpty());
    EXPECT_FALSE(draft.line(2).bracketed);
    EXPECT_TRUE(draft.line(3).bracketed);
    EXPECT_EQ(cellText(draft.line(3), 3, 1), QStringLiteral("混凝土输送泵车"));
    draft.move(3, 1);
    EXPECT_EQ(draft.line(1).code, QStringLiteral("BJ001"));
    EXPECT_EQ(cellText(draft.line(1), 1, 5), QStringLiteral("1011.30"));
    // The blank line is not stored.
    const entry::SelfQuota quota = draft.quota();
    ASSERT_EQ(quota.lines.size(), 3u);
    EXPECT_EQ(quota.lines[0].code, QStringLiteral("BJ001"));
    EXPECT_TRUE(quota.lines[0].bracketed);

    // A code its library lacks shows N/A at price 0.
    QuotaDraft missing = draftOf({{"BC999", 2}, {"99- 99-99", 1}});
    EXPECT_EQ(cellText(missing.line(1), 1, 1), QStringLiteral("N/A"));
    EXPECT_EQ(cellText(missing.line(2), 2, 3), QStringLiteral("N/A"));
    EXPECT_EQ(cellText(missing.line(2), 2, 5), QStringLiteral("0.00"));

    // The 127th line is refused.
    QuotaDraft full;
    for (int i = 0; i < kMaxLines; ++i)
        ASSERT_TRUE(full.append(QStringLiteral("50-  1- 1"), {}).ok());
    const Status refused = full.append(QStringLiteral("50-  1- 1"), {});
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.userText(), fullText());
    EXPECT_FALSE(full.insertBlank(1).ok());
    EXPECT_EQ(full.count(), kMaxLines);
}

TEST_F(SelfQuota, TheHeaderChecksComeInTheirOrder)
{
    QuotaDraft draft;
    const auto refusal = [&] { return draft.checkHeader().value_or(QuotaDraft::Refusal{}); };
    draft.unitQuantityText = QString();
    EXPECT_EQ(refusal().text, QStringLiteral("请输入自编定额名称！"));
    draft.name = QStringLiteral("甲");
    EXPECT_EQ(refusal().text, QStringLiteral("请输入自编定额单位！"));
    draft.unit = QStringLiteral("m");
    EXPECT_EQ(refusal().text, QStringLiteral("请输入自编定额单位数量！"));
    draft.unitQuantityText = QStringLiteral("2.5");
    EXPECT_EQ(refusal().box, 2);
    draft.unitQuantityText = QStringLiteral("100");
    EXPECT_FALSE(draft.checkHeader().has_value());
}

// ----- Loaders and the road into an estimate ----------------------------------------

TEST_F(SelfQuota, LoadersTakeTheirSourcesHeaderLinesAndBrackets)
{
    addRows("zbdek.mdb", "insert into desm (zbdebh, demc, gcl, gcldw) values (3, '源', 100, 'm3');\n"
                         "insert into de (de, de1, de2, de3) values (3, 1.5, 2, 3);\n"
                         "insert into xm (de, bh1, bh2, bh3) values (3, '50-  1- 1', '99- 99-99', 'BC999');\n"
                         "insert into khk (debh, khxh) values (3, 2)");
    openStore();
    Result<entry::QuotaBooks> books = entry::QuotaBooks::open(state);
    ASSERT_TRUE(books.ok());
    const struct {
        Purpose purpose;
        int number;
        int lines;
        int bracketed;
        const char* name;
    } cases[] = {
        {Purpose::CopyHydraulic, 3051, 8, 7, "钢筋混凝土梁预制 矩形梁"},
        {Purpose::CopyReference, 4, 4, 4, "深层水泥搅拌桩"},
        {Purpose::CopyRelated, 150, 6, 4, "水泥稳定碎石基层"},
        {Purpose::CopyLibrary, 3, 3, 2, "源"},
        {Purpose::Edit, 3, 3, 2, "源"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Result<std::optional<QuotaDraft>> draft = loadForPurpose(c.purpose, *books, c.number, store->database(), *prices);
        ASSERT_TRUE(draft.ok() && draft->has_value()) << draft.status().text().toStdString();
        const QuotaDraft& d = **draft;
        EXPECT_EQ(d.name, QString::fromUtf8(c.name));
        ASSERT_EQ(d.count(), c.lines);
        for (int i = 1; i <= c.lines; ++i)
            EXPECT_EQ(d.line(i).bracketed, i == c.bracketed) << i;
    }
    // A copy of a library quota takes its unit quantity; missing codes are N/A at 0.
    const QuotaDraft copy = **loadForPurpose(Purpose::CopyLibrary, *books, 3, store->database(), *prices);
    EXPECT_EQ(copy.unitQuantityText, QStringLiteral("100"));
    EXPECT_EQ(cellText(copy.line(2), 2, 1), QStringLiteral("N/A"));
    EXPECT_EQ(cellText(copy.line(3), 3, 3), QStringLiteral("N/A"));
    EXPECT_DOUBLE_EQ(copy.line(3).price, 0);
    // A source that is not there gives nothing.
    EXPECT_FALSE(loadForPurpose(Purpose::CopyLibrary, *books, 99, store->database(), *prices)->has_value());
    EXPECT_FALSE(loadForPurpose(Purpose::CopyHydraulic, *books, 1, store->database(), *prices)->has_value());
}

TEST_F(SelfQuota, EveryPurposeRoundTripsIntoAnEstimateTableLineByLine)
{
    openStore();
    Result<entry::QuotaBooks> books = entry::QuotaBooks::open(state);
    ASSERT_TRUE(books.ok());
    const std::pair<Purpose, int> sources[] = {
        {Purpose::New, 0},       {Purpose::CopyHydraulic, 3051}, {Purpose::CopyReference, 4},
        {Purpose::CopyRelated, 150}, {Purpose::CopyLibrary, 1},  {Purpose::Edit, 2},
    };
    openEntry();
    // The prices the unit-price file lacks are typed as 0: a cancelled one
    // would abandon the quota.
    for (int k = 0; k < 200; ++k)
        prompter.inputText(QStringLiteral("0"));
    const QStringList percentageCodes = {"27- 46- 1", "27- 23- 2", "27- 47- 1", "70- 11-35", "70- 11-36"};
    int tableNo = 0;
    for (const auto& [purpose, number] : sources) {
        SCOPED_TRACE(editorCaption(purpose).toStdString());
        Result<std::optional<QuotaDraft>> loaded = loadForPurpose(purpose, *books, number, store->database(), *prices);
        ASSERT_TRUE(loaded.ok() && loaded->has_value());
        QuotaDraft draft = **loaded;
        if (purpose == Purpose::New) {
            draft = draftOf({{"50-  1- 1", 2}, {"BC001", 1.5, true}, {"70-  3- 1", 0.25}});
            draft.name = QStringLiteral("新定额");
            draft.unit = QStringLiteral("m3");
        }
        draft.unitQuantityText = QStringLiteral("10");
        ASSERT_FALSE(draft.checkHeader().has_value());
        const entry::SelfQuota quota = draft.quota();
        int stored = number;
        if (purpose == Purpose::Edit)
            ASSERT_TRUE(store->rewrite(number, quota).ok());
        else
            stored = create(quota);

        ++tableNo;
        const entry::EntryStep step = enter(entry::QuotaSource::SelfCompiled, QString::number(stored), QStringLiteral("1"));
        ASSERT_NE(step.kind, entry::EntryStep::Kind::Failed);
        // The quota's own lines: a mix it names brings its components along.
        std::vector<Row> written = rows(tableNo);
        std::erase_if(written, [](const Row& r) { return r.delx == entry::kKindMixComponent; });
        ASSERT_EQ(written.size(), quota.lines.size());
        for (size_t i = 0; i < written.size(); ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(written[i].ljbh, quota.lines[i].code);
            EXPECT_DOUBLE_EQ(written[i].de, rounding::mills(quota.lines[i].consumption));
            EXPECT_EQ(written[i].kh != 0, quota.lines[i].bracketed);
            // A percentage line's amount follows each side's own rules; every other
            // line carries its library's base price into the table.
            if (!percentageCodes.contains(quota.lines[i].code)) {
                EXPECT_DOUBLE_EQ(written[i].prices[0], draft.line(int(i) + 1).info.basePrice);
            }
        }
        EXPECT_EQ(table(tableNo).value("degclsl").toInt(), 10);
    }
}

TEST_F(SelfQuota, ATemporaryTableTakesWholeQuotasAndOnlyTheirOwnBrackets)
{
    emptyLibrary();
    openStore();
    create(makeQuota("三行", 1, "m", {{"50-  1- 1", 1}, {" 5-  9- 1", 2, true}, {"BC001", 3}}));
    create(longQuota(kMaxLines));
    openEntry();
    const entry::QuotaBooks& books = entry.sources().books;
    const entry::BracketTest self = [&books](int q, int i) { return entry::IsBracketedSelf(books, q, i); };
    // A flag of an earlier entry must not survive.
    for (int i = 1; i <= 130; ++i)
        buffer.setBracketed(i, true);
    ASSERT_TRUE(entry::loadTempTableQuota(books.selfCompiled, 1, self, buffer).ok());
    EXPECT_EQ(buffer.count(), 3);
    for (int i = 1; i <= 130; ++i)
        EXPECT_EQ(buffer.bracketed(i), i == 2) << i;
    ASSERT_TRUE(entry::loadTempTableQuota(books.selfCompiled, 2, self, buffer).ok());
    EXPECT_EQ(buffer.count(), kMaxLines);
    EXPECT_DOUBLE_EQ(buffer.coef(kMaxLines), kMaxLines);
    EXPECT_TRUE(buffer.bracketed(120));
    EXPECT_FALSE(buffer.bracketed(2));
}

// ----- Valuation ---------------------------------------------------------------------

TEST_F(SelfQuota, TheValuationTableFollowsTheWorkedExamples)
{
    emptyLibrary();
    openStore();
    ASSERT_TRUE(BuildSelfQuotaTable(store->database(), *prices).ok());
    EXPECT_EQ(fixtures::value(library(), "select count(*) from zbgjb").toInt(), 0);

    // Materials 10 and 5.5, then "27- 46- 1" × 2: 0.31; a material line below leaves it.
    create(makeQuota("材料", 10, "m3",
                     {{" 5- 99- 1", 0.1}, {" 5- 99- 2", 0.11}, {"27- 46- 1", 2}, {" 5- 99- 2", 1}, {"50- 99- 1", 4}}));
    // BJ 100 × 0.5: 50 in the machine subtotal; ship and machine worth 200, then "70- 11-35" × 3: 6;
    // a code between 60 and 70 in one class only; a bracketed line adds nothing, known or not.
    create(makeQuota("船机", 1, "艘班",
                     {{"BJ099", 0.5}, {"60- 99- 1", 1}, {"65- 99- 1", 0.5}, {"70- 11-35", 3}, {"27- 46- 1", 100},
                      {" 5- 99- 1", 9, true}, {"99- 99-99", 1, true}}));
    // A mix line at its price to the cent: 10.2 × 185.66, as the editor and quota entry price it.
    create(makeQuota("混凝土", 10, "m3", {{"26-  1-99", 10.2}}));
    // A supplementary item deleted from its library: its code and "N/A", and no total.
    create(makeQuota("缺料", 1, "m3", {{" 5- 99- 1", 1}, {"BC999", 2}}));
    ASSERT_TRUE(BuildSelfQuotaTable(store->database(), *prices).ok());
    const auto row = [&](int rowid) {
        return fixtures::value(library(), QStringLiteral("select xh || '|' || coalesce(mc, '') || '|' || coalesce(dw, '') "
                                                        "|| '|' || sl || '|' || coalesce(jj, '') from zbgjb where rowid=%1")
                                              .arg(rowid))
            .toString();
    };
    // Quota 1: 10 + 5.5 + 0.31 + 50 + 0.04 (labour 4 × 0.0125 priced at 0.01, as quota entry prices it).
    EXPECT_EQ(row(1), QStringLiteral("1|材料|m3|10|65.85"));
    EXPECT_EQ(row(2), QStringLiteral("(1)|材甲(A型)|t|0.100|100.00"));
    EXPECT_EQ(fixtures::value(library(), "select xh || '|' || sl || '|' || jj from zbgjb where rowid=4").toString(),
              QStringLiteral("(3)|2.000|0.00"));
    EXPECT_EQ(row(7), QStringLiteral("||||"));
    // Quota 2: 50 + 100 + 50 + 6 (on 200) + 0 (no material above) = 206.
    EXPECT_EQ(row(8), QStringLiteral("2|船机|艘班|1|206"));
    EXPECT_EQ(row(9), QStringLiteral("(1*)|试验船|艘班|0.500|100"));
    EXPECT_EQ(row(14), QStringLiteral("(6)|材甲(A型)|t|(9.000)|100.00"));
    EXPECT_EQ(row(15), QStringLiteral("(7)|99- 99-99 N/A|N/A|(1.000)|N/A"));
    EXPECT_EQ(row(17), QStringLiteral("3|混凝土|m3|10|1893.73"));
    EXPECT_EQ(row(18), QStringLiteral("(1)|自编砼(C30)|方|10.200|185.66"));
    EXPECT_EQ(row(20), QStringLiteral("4|缺料|m3|1|N/A"));
    EXPECT_EQ(row(21), QStringLiteral("(1)|材甲(A型)|t|1.000|100.00"));
    EXPECT_EQ(row(22), QStringLiteral("(2*)|BC999 N/A|N/A|2.000|N/A"));

    // A second build gives the same table.
    const QStringList first = fixtures::dump(library());
    ASSERT_TRUE(BuildSelfQuotaTable(store->database(), *prices).ok());
    EXPECT_EQ(fixtures::dump(library()), first);
}

TEST_F(SelfQuota, TheValuationSheetAndWorkbookListTheTable)
{
    emptyLibrary();
    openStore();
    const reports::SheetReport& report = *reports::sheetReport(reports::Action::zbdeb);
    const reports::ListExport* member = nullptr;
    for (const reports::ListExport& m : reports::listExports())
        if (m.action == reports::Action::ExcelSelfQuotaTable)
            member = &m;
    ASSERT_NE(member, nullptr);
    for (int rows : {0, 1}) {
        SCOPED_TRACE(rows);
        fixtures::execSql(store->database(), QStringLiteral("delete from zbgjb"));
        if (rows == 1)
            fixtures::execSql(store->database(),
                              QStringLiteral("insert into zbgjb (xh, mc, dw, sl, jj) values ('(1)', '人工', '工日', '2', null)"));
        Result<reports::SheetBook> shown = reports::fillSheetReport(report, store->database(), reports::OutputOptions());
        Result<reports::SheetBook> exported = reports::listExportBook(*member, store->database());
        ASSERT_TRUE(shown.ok()) << shown.status().text().toStdString();
        ASSERT_TRUE(exported.ok()) << exported.status().text().toStdString();
        for (const reports::Sheet* s : {&shown->currentSheet(), &exported->currentSheet()}) {
            EXPECT_EQ(s->lastRow(), 3 + rows);
            EXPECT_EQ(s->text(1, 1), QStringLiteral("自 编 定 额"));
            EXPECT_EQ(s->text(3, 5), QStringLiteral("基 价(元)"));
            if (rows == 1) {
                EXPECT_EQ(s->text(4, 1), QStringLiteral("(1)"));
                EXPECT_EQ(s->text(4, 4), QStringLiteral("2.000"));
                EXPECT_EQ(s->text(4, 5), QString());
            }
        }
    }
}
