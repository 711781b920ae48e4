#pragma once

#include "common/status.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

#include <optional>

// The project header of a result file: the table `info`, one row (the first
// in stored order; no code adds a second or deletes it). The store below is
// the only code that holds SQL on it; every room reads the header here as a
// `ProjectHeader` and writes it here.
//
// A read names the columns it needs (a set of HeaderCol flags), a write the
// columns it sets; the statements are made from the one column table in
// headerstore.cpp. Every statement takes the first row. The store writes
// inside the caller's transaction and never opens one of its own.

// Columns of `info` a read fetches or a write sets (combine with |).
struct HeaderCol {
    enum : unsigned {
        gcdh = 1u << 0,
        gcmc = 1u << 1,
        gcsl = 1u << 2,
        gcjldw = 1u << 3,
        bzr = 1u << 4,
        jhr = 1u << 5,
        bzrq = 1u << 6,
        gys = 1u << 7,
        djdq = 1u << 8,
        gclb = 1u << 9,
        wh = 1u << 10,
        gljfxId = 1u << 11, // gljfx_id
        // What the new-project and header windows write: all but the analysis flag.
        edited = gcdh | gcmc | gcsl | gcjldw | bzr | jhr | bzrq | gys | djdq | gclb | wh,
        all = edited | gljfxId,
    };
};

// The project header: the one row of `info`.
struct ProjectHeader {
    QString gcdh;      // project code, 1..10 characters; the file name without ".zq"
    QString gcmc;      // project name
    double gcsl = 1;   // works quantity, above 0
    QString gcjldw;    // unit of the works quantity
    QString bzr;       // compiled by
    QString jhr;       // reviewer
    QString bzrq;      // date of compilation as typed
    int gys = 1;       // estimate kind: 1 概算, 2 预算
    int djdq = 0;      // unit-price region 0..255
    int gclb = 1;      // works class 1..4
    bool wh = false;   // offshore works (外海); stored -1 (Yes) or 0, read true for -1, 1 and "True"
    int gljfxId = 0;   // 1 when the stored resource analysis is current
    // Of a read: the HeaderCol flags of the columns that were Null (a Null
    // reads as 0 or empty above).
    unsigned nulls = 0;

    bool isNull(unsigned col) const { return (nulls & col) != 0; }
};

namespace headerstore {

// The three choices a project is priced and charged by, set together: the
// estimate kind (1 概算, 2 预算), the works class (1..4) and the offshore
// mark. Whatever makes or edits a header (a new project, the header window,
// a merge) sets them here and nowhere else.
void setBasis(ProjectHeader& header, int estimateKind, int worksClass, bool offshore);

class Store {
public:
    explicit Store(QSqlDatabase project);

    // The named columns of the first row; nullopt when the file has none.
    Result<std::optional<ProjectHeader>> first(unsigned cols, const QString& operation);
    // The same where a file without its header row is a failure ("the file
    // has no header row", under `operation`).
    Result<ProjectHeader> read(unsigned cols, const QString& operation);
    // The same where a file without its header row reads as a header whose
    // named columns are all Null (texts empty, numbers 0): what the documents
    // print for a file without one.
    Result<ProjectHeader> readOrBlank(unsigned cols, const QString& operation);
    // The damage check of the numbers a file or a rule is chosen by: the
    // region, the estimate kind and the works class, as the file holds them,
    // each Null or a whole number 0..255. What is wrong with the first that
    // is not ("info.djdq = 300 lies outside 0..255"), or that the file has
    // no header row; nullopt when the three are sound.
    Result<std::optional<QString>> byteRangeFault(const QString& operation);

    // The header row of a new file: the `edited` columns (gljfx_id takes its default).
    Status insert(const ProjectHeader& header, const QString& operation);
    // `cols` of the first row set from `header`: the number of rows changed
    // (0 when the file has no header row). The typed texts are stored cut to
    // the widths they are printed in.
    Result<int> update(unsigned cols, const ProjectHeader& header, const QString& operation);
    // The same where a file without its header row is a failure ("the file
    // has no header row", under `operation`).
    Status write(unsigned cols, const ProjectHeader& header, const QString& operation);

private:
    // The named columns of the first row as the file holds them.
    Result<std::optional<QSqlRecord>> stored(unsigned cols, const QString& operation);

    QSqlDatabase project_;
};

// The value of one column of the first row as a scalar subquery, "(select
// <column> from info order by rowid limit 1)", for a statement that reads it
// in one row with another table's value and is kept prepared by its caller
// (staleflags::readBothStatement).
QString firstValueSql(unsigned col);

} // namespace headerstore
