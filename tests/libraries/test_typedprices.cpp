// Prices typed into the supplementary library and the region files' shift
// inputs are stored only when they keep their cents: a number box keeps a
// typed exponent, so "1e20" arrives as the number it names and is refused.
#include "common/database.h"
#include "common/numtext.h"
#include "libraries/regionprices.h"
#include "libraries/supplibrary.h"
#include "project/unitpricefile.h"

#include "libraries/regionfixture.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

namespace {

// Both ways of storing a material, saveMaterial for a new one and changeMaterial for BC001, get
// the same entry and must refuse it with the same text. The dumps taken before the loop cover the
// library and the region file, so a partial write to either one shows up.
TEST(TypedPrices, AMaterialPriceThatDoesNotFitIsRefusedAndNothingIsWritten)
{
    fixtures::WorkDir dir;
    dir.stock(QStringLiteral("bccl.mdb"));
    ASSERT_TRUE(unitpricefile::create(fixtures::programDir(), dir.path(), 1, unitpricefile::IdentityRow::RegionOnly).ok());
    Result<QSqlDatabase> library = db::open(QStringLiteral("TypedPrices"), dir.file(QStringLiteral("bccl.mdb")));
    ASSERT_TRUE(library.ok());
    const QStringList libraryBefore = fixtures::dump(dir.file(QStringLiteral("bccl.mdb")));
    const QStringList regionBefore = fixtures::dump(dir.file(QStringLiteral("dj1.djk")));

    // 1e20 and -1e15 test the base price on both sides of zero. In the second row the base price
    // 12.5 fits, so the refusal has to name the market price.
    const struct {
        double base;
        double market;
        const char* what;
    } cases[] = {{1e20, 0, "基价"}, {12.5, 1e13, "市场价"}, {-1e15, 3, "基价"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        supplib::MaterialEntry entry;
        entry.code = QStringLiteral("BC12");
        entry.name = QStringLiteral("润滑油");
        entry.unit = QStringLiteral("kg");
        entry.basePrice = c.base;
        entry.marketPrice = c.market;
        const Status saved = supplib::saveMaterial(*library, dir.path(), entry);
        EXPECT_FALSE(saved.ok());
        EXPECT_EQ(saved.userText(), num::outOfRangeText(QString::fromUtf8(c.what)));
        const Result<int> changed = supplib::changeMaterial(*library, dir.path(), QStringLiteral("BC001"), entry);
        EXPECT_FALSE(changed.ok());
        EXPECT_EQ(changed.status().userText(), num::outOfRangeText(QString::fromUtf8(c.what)));
    }
    *library = QSqlDatabase();
    // The test's own handle is emptied first, so no copy of the connection is still held when the
    // connections are closed and the files are read again.
    db::closeAll();
    EXPECT_EQ(fixtures::dump(dir.file(QStringLiteral("bccl.mdb"))), libraryBefore);
    EXPECT_EQ(fixtures::dump(dir.file(QStringLiteral("dj1.djk"))), regionBefore);
}

TEST(TypedPrices, AShiftInputPriceThatDoesNotFitLeavesTheRegionFileAsItWas)
{
    regionfixture::Folder folder;
    folder.makeFile(QStringLiteral("dj1.djk"), 1, QStringLiteral("一"));
    const QString file = folder.work.file(QStringLiteral("dj1.djk"));
    const QStringList before = fixtures::dump(file);
    // The braces zero all eleven pairs; only two are filled below.
    std::array<regionprices::PricePair, 11> prices{};
    prices[0] = {100, 90};
    // Pair 0 could be stored by itself. It comes before the bad value, so the unchanged dump also
    // shows that no earlier price was written before the refusal.
    prices[2] = {7, 1e20};
    const Status stored = regionprices::storeShiftInputs(folder.state.programDir, file, prices);
    EXPECT_FALSE(stored.ok());
    // The refusal names the box: the ship-diesel comparison price.
    EXPECT_EQ(stored.userText(), num::outOfRangeText(QStringLiteral("柴油（船用）的比选价")));
    db::closeAll();
    EXPECT_EQ(fixtures::dump(file), before);
}

} // namespace
