#include "common/userfolder.h"

#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// The user's own folder lies outside the program folder: the desktop's
// per-user data folder, or the folder ZQ_USER_DIR names.
TEST(UserFolder, TheOverrideElseTheDesktopsPerUserDataFolder)
{
    const QByteArray saved = qgetenv(userfolder::kOverrideVariable);
    struct Cases {
        QByteArray variable;
        QString expected;
    };
    const QString data = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)) + '/';
    const Cases cases[] = {
        {"/srv/estimates", "/srv/estimates/"},
        {"/srv/estimates/", "/srv/estimates/"},
        {"", data},
        {"  ", data},
    };
    for (const Cases& c : cases) {
        SCOPED_TRACE(c.variable.toStdString());
        qputenv(userfolder::kOverrideVariable, c.variable);
        EXPECT_EQ(userfolder::path(), c.expected);
    }
    qputenv(userfolder::kOverrideVariable, saved);
    EXPECT_NE(data, QStringLiteral("/"));
}

} // namespace
