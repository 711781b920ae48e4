#include "common/feeresultstore.h"
#include "common/worksclass.h"

#include <gtest/gtest.h>

namespace {

// The class a stored run names is read one way wherever it is compared with
// the project's: by its name, blanks at either end aside; any other text
// names no class, so the run fits no project.
TEST(FeeResultStore, TheRunsClassIsReadByItsNameAndFitsTheProjectsOfItsRule)
{
    const struct {
        const char* stored;
        std::optional<int> runClass;
        bool fits[4]; // runFitsClass for a project of class 1..4
    } cases[] = {
        {"一类工程", works::kClass1, {true, true, false, false}},
        {"二类工程", works::kClass2, {true, true, false, false}},
        {"三类工程", works::kClass3, {false, false, true, true}},
        {"四类工程", works::kClass4, {false, false, true, true}},
        {" 三类工程  ", works::kClass3, {false, false, true, true}},
        {"", std::nullopt, {false, false, false, false}},
        {"三类", std::nullopt, {false, false, false, false}},
        {"五类工程", std::nullopt, {false, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const QString stored = QString::fromUtf8(c.stored);
        EXPECT_EQ(feeresult::classOfRun(stored), c.runClass);
        for (int project = works::kClass1; project <= works::kClass4; ++project)
            EXPECT_EQ(feeresult::runFitsClass(stored, project), c.fits[project - 1]) << "project of class " << project;
        EXPECT_FALSE(feeresult::runFitsClass(stored, 0));
        EXPECT_FALSE(feeresult::runFitsClass(stored, 5));
    }
}

} // namespace
