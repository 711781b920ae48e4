#pragma once

// A database file damaged in one page: the last leaf page of a table is
// overwritten, so a read of the table returns the rows of its other pages
// and then fails, as a file with one bad sector does.

#include "support/fixtures.h"

#include <QFile>
#include <QVariant>

#include <gtest/gtest.h>

namespace damagedpage {

// Overwrites the last leaf page of `table` in `path` (found through the
// dbstat table of SQLite) with bytes that are no page.
inline void damageLastPage(const QString& path, const QString& table)
{
    const qlonglong page =
        fixtures::value(path, QStringLiteral("select pageno from dbstat where name = '%1' and pagetype = 'leaf' "
                                             "order by path desc limit 1")
                                  .arg(table))
            .toLongLong();
    const qlonglong pageSize = fixtures::value(path, QStringLiteral("pragma page_size")).toLongLong();
    ASSERT_GT(page, 1) << "the table's rows are on more than its first page";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek((page - 1) * pageSize));
    ASSERT_EQ(file.write(QByteArray(static_cast<int>(pageSize), '\x5a')), pageSize);
}

} // namespace damagedpage
