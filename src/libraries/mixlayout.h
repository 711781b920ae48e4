#pragma once

#include "common/status.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The layout of the mix library hntsj.mdb beyond its family, mortar, change
// record and printout tables: the tables later layouts added (the first
// states hntxgyz, the codes given out hntzdxh), defined once in
// data/schema/hntsjlater.sql, from which the master copy is built too.
//
// A file of an older layout lacks some of them, or columns of them; it is
// brought up to date before anything writes to those tables, and a backup
// is brought up to date as it is restored. Readers take a missing table as
// empty.
namespace mixlayout {

// The names of the tables later layouts added, in the order they are made.
const QStringList& laterTables();

// Brings hntsj.mdb (the file of `hnt`, or the one attached as `schema`) of
// any older layout up to the current one, in one transaction: each later
// table it lacks is made, each column a later table lacks is added (empty).
// A file already current is not written to.
Status bringUpToDate(const QSqlDatabase& hnt, const QString& schema = QStringLiteral("main"));

// What a backup's later tables must be to be taken: a table it has holds
// none of the current layout's columns under another position than an
// older layout gave it. Empty when the file can be brought up to date;
// else the name of the first table that cannot.
QString notUpgradable(const QSqlDatabase& hnt);

} // namespace mixlayout
