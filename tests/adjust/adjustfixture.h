#pragma once

#include "adjust/chapters.h"
#include "adjust/dialogrequests.h"
#include "estimate/chapterrules.h"
#include "estimate/entryfixture.h"

#include <QStringList>

#include <functional>
#include <vector>

// Dialogs of the chapter rules for tests: each request is recorded by the
// dialog's name and answered by the scripted action (none: closed unchanged).
class ScriptedDialogs : public adjust::CoefficientDialogs, public adjust::HaulDialogs {
public:
    Status show(adjust::CoefficientDialog dialog, const entry::EntryContext& context) override
    {
        shown << adjust::dialogName(dialog);
        return onCoefficient ? onCoefficient(dialog, context) : Status::success();
    }
    Status show(adjust::HaulDialog dialog, const entry::EntryContext& context) override
    {
        shown << adjust::dialogName(dialog);
        return onHaul ? onHaul(dialog, context) : Status::success();
    }
    adjust::ChapterDialogs dialogs() { return {*this, *this}; }

    QStringList shown;
    std::function<Status(adjust::CoefficientDialog, const entry::EntryContext&)> onCoefficient;
    std::function<Status(adjust::HaulDialog, const entry::EntryContext&)> onHaul;
};

// An open entry whose chapter rules the test runs itself, on quotas of the
// demo book or on lines it sets.
class AdjustFixture : public EntryFixture {
protected:
    void SetUp() override
    {
        EntryFixture::SetUp();
        entry.setChapterAdjustment(nullptr);
    }

    // The quota's lines as the book holds them, its name "名称".
    void load(int q)
    {
        if (!entry.isOpen())
            openEntry();
        buffer.clearForLookup();
        buffer.curQuotaNo = static_cast<qint16>(q);
        buffer.curItemName = QStringLiteral("名称");
        Status loaded = entry.LoadQuotaResources(q);
        ASSERT_TRUE(loaded.ok()) << loaded.text().toStdString();
    }

    // Lines i..: the given consumptions under placeholder codes, name "名称".
    void lines(int q, const std::vector<double>& coefs)
    {
        if (!entry.isOpen())
            openEntry();
        buffer.clearForLookup();
        buffer.curQuotaNo = static_cast<qint16>(q);
        buffer.curItemName = QStringLiteral("名称");
        int i = 0;
        for (double c : coefs)
            ASSERT_TRUE(buffer.appendLine(QStringLiteral("C%1").arg(++i), c).ok());
    }

    Status chapter()
    {
        return adjust::AdjustQuotaChapter(entry::QuotaChapter(buffer.curQuotaNo), entry.context(), dialogs.dialogs());
    }

    const QSqlDatabase& book() { return entry.sources().books.standard.database(); }
    const QSqlDatabase& basePrice() { return entry.sources().basePrice; }

    std::vector<double> coefs(int first, int last) const
    {
        std::vector<double> values;
        for (int i = first; i <= last; ++i)
            values.push_back(buffer.coef(i));
        return values;
    }
    QStringList codes(int first, int last) const
    {
        QStringList list;
        for (int i = first; i <= last; ++i)
            list << buffer.code(i);
        return list;
    }

    ScriptedDialogs dialogs;
};

// Consumptions compared as numbers (unrounded products differ from their
// decimal literals in the last bits only).
inline void expectCoefs(const std::vector<double>& actual, const std::vector<double>& expected, const char* what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << what << ", value " << i + 1;
}
