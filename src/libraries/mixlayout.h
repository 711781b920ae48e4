#pragma once

#include "common/filelayout.h"
#include "common/status.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The layout of the mix library hntsj.mdb beyond its family, mortar, change
// record and printout tables: the tables later layouts added (the first
// states hntxgyz, the codes given out hntzdxh), defined once in
// data/schema/hntsjlater.sql, from which the master copy is built too.
//
// A file of an older layout lacks some of them, or columns of them; its
// upgrade step (layout(), registered with the other libraries in
// librarylayouts) adds them. It runs at start-up, on a backup as it is
// restored, and before a writer that needs the later tables writes. Readers
// take a missing table as empty.
namespace mixlayout {

// The names of the tables later layouts added, in the order they are made.
const QStringList& laterTables();

// The layout of hntsj.mdb: version 1, the version the master carries; the
// step from version 0 makes each later table the file lacks and adds each
// column a later table lacks (empty).
const filelayout::Kind& layout();

// Brings hntsj.mdb up to date through layout() in one transaction (a
// savepoint of the caller's); a file already current is not written to.
Status upToDate(const QSqlDatabase& hnt);

// What a backup's later tables must be to be taken: a table it has holds
// none of the current layout's columns under another position than an
// older layout gave it. Empty when the file can be brought up to date;
// else the name of the first table that cannot.
QString notUpgradable(const QSqlDatabase& hnt);

} // namespace mixlayout
