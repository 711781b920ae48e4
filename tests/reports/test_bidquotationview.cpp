#include "feereportfixture.h"
#include "common/numtext.h"
#include "reports/bidquotationview.h"
#include "reports/feereports.h"

using namespace reports;

namespace {

class BidQuotationView : public FeeReportFixture {
protected:
    reports::BidQuotationView load()
    {
        Result<std::vector<QuoteRow>> rows = readQuoteRows(project);
        EXPECT_TRUE(rows.ok()) << rows.status().text().toStdString();
        return reports::BidQuotationView(rows.ok() ? std::move(*rows) : std::vector<QuoteRow>());
    }
};

QStringList texts(const reports::BidQuotationView& view, int row)
{
    const std::array<QString, 5> t = view.rowTexts(row);
    return QStringList(t.begin(), t.end());
}

// Before any table was entered (no qfhzb1 row) a table's prices over its
// quantity; the toggle walks the three prices and shows two decimals from
// then on.
TEST_F(BidQuotationView, WithoutAFeeSummaryThePricesAreTheTablesPricesOverTheirQuantity)
{
    run("delete from qfhzb1");
    estimate({1, 8, 10, 1.2, 250, 300, 280});
    estimate({2, 3, 1, 1, 100, 100, 100});
    estimate({3, 2, 1, 1, 70, 70, 70});
    estimate({4, 0, 1, 1, 70, 70, 70});
    reports::BidQuotationView view = load();
    ASSERT_EQ(view.rowCount(), 4);
    EXPECT_EQ(view.priceHeading(), "基价(元)");
    EXPECT_EQ(texts(view, 1), (QStringList{"表1", "m3", "8.00", "31.25", "250"}));
    // The amount is the quantity times the rounded price: 99.99, shown 100.
    EXPECT_EQ(texts(view, 2).mid(3), (QStringList{"33.33", "100"}));
    EXPECT_EQ(texts(view, 3).mid(3), (QStringList{"35", "70"}));
    // Nothing to price without a quantity.
    EXPECT_EQ(texts(view, 4).mid(2), (QStringList{"0.00", "", ""}));

    const struct {
        const char* heading;
        QStringList first;
        QStringList second;
        QStringList third;
    } presses[] = {
        {"市场价(元)", {"37.50", "300.00"}, {"33.33", "99.99"}, {"35.00", "70.00"}},
        {"比选价(元)", {"35.00", "280.00"}, {"33.33", "99.99"}, {"35.00", "70.00"}},
        {"基价(元)", {"31.25", "250.00"}, {"33.33", "99.99"}, {"35.00", "70.00"}},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.heading);
        view.switchPrice();
        EXPECT_EQ(view.priceHeading(), QString::fromUtf8(p.heading));
        EXPECT_EQ(texts(view, 1).mid(3), p.first);
        EXPECT_EQ(texts(view, 2).mid(3), p.second);
        EXPECT_EQ(texts(view, 3).mid(3), p.third);
        EXPECT_EQ(texts(view, 4).mid(3), (QStringList{"", ""}));
    }
}

// Once the fee summary has its row, each table shows the unit prices the bid
// quotation gives it at each price: the view and the printed quotation agree.
TEST_F(BidQuotationView, WithAFeeSummaryThePricesAreTheQuotationsUnitPrices)
{
    estimate({1, 2.345, 1, 1, 10, 12, 11});
    estimate({2, 2, 1, 1, 5, 6, 5.5});
    estimate({3, 4, 10, 1, 40, 48, 44});
    feeRow(1, 2.345, 10, 12, 11);
    feeRow(2, 2, 5, 6, 5.5);
    feeResult(1.05, 3.41);
    rates(1, {1, 1, 1, 1, 1, 1, 1, 1});
    profitRates(7, 7);
    range(1, "1");
    range(13, "2");

    reports::BidQuotationView view = load();
    ASSERT_EQ(view.rowCount(), 3);
    for (int basis : {2, 3}) {
        SCOPED_TRACE(basis);
        ASSERT_TRUE(BuildBidQuotation(project, basis).ok());
        view.switchPrice(); // 2, then 3
        const std::vector<QSqlRecord> lines = rows("tbbjb");
        ASSERT_EQ(lines.size(), 3u);
        for (int r = 1; r <= 3; ++r) {
            const double dj = lines[static_cast<size_t>(r - 1)].value("dj").toDouble();
            EXPECT_EQ(view.rowTexts(r)[3], num::format(dj, 2)) << r;
        }
    }
    // The base price is priced the same way.
    Result<std::vector<QuotedUnitPrices>> quoted = BidQuotationUnitPrices(project);
    ASSERT_TRUE(quoted.ok());
    ASSERT_EQ(quoted->size(), 3u);
    EXPECT_EQ(dj_Calc(*quoted, 3), (*quoted)[2].prices);
    // Table 3 has no fee row: its direct cost with the expansion factor over
    // its unit quantity, 40 x 1.05 / 10.
    EXPECT_DOUBLE_EQ(*(*quoted)[2].prices[0], 4.2);
    EXPECT_FALSE(dj_Calc(*quoted, 9)[0].has_value());
}

TEST_F(BidQuotationView, GCstripIsTheRangeListMembershipTest)
{
    const struct {
        const char* list;
        int table;
        bool in;
    } cases[] = {
        {"1-5,8,10-12", 3, true}, {"1-5,8,10-12", 8, true},  {"1-5,8,10-12", 12, true}, {"1-5,8,10-12", 6, false},
        {"1-5,8,10-12", 13, false}, {"10-20,1-5", 3, true},  {"", 1, false},           {"", 0, false},
        {"5-3", 4, false},        {"5-3", 5, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GCstrip(c.table, QString::fromLatin1(c.list)), c.in) << c.list << " " << c.table;
}

} // namespace
