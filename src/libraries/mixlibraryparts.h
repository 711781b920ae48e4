#pragma once

// What the files of the mix library share: mixlibrary.cpp (listing,
// compositions, delete, save), mixserials.cpp (the codes of new mixes and
// the mark of codes given out), mixfirststates.cpp (first states, resets and
// the restores of one group alone) and mixprint.cpp (the printout table).
// Code outside them uses mixlibrary.h.

#include "common/status.h"
#include "estimate/basepricestore.h"
#include "libraries/mixfamilies.h"
#include "libraries/mixlibrary.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class AttachedFiles;

namespace mixlib::parts {

extern const QString kReadOperation;

// The family prefix of a mix code, its first six characters.
QString prefixOf(const QString& code);
double numberOf(const QVariant& value);

// The attached base-price libraries of a deletion, a save and a reset.
struct BasePriceLibrary {
    const char* file;
    const char* alias;
};
inline constexpr BasePriceLibrary kBasePriceLibraries[] = {
    {"zqjjk.mdb", "jjk1"}, {"zqjjk3.mdb", "jjk3"}, {"zqjjk4.mdb", "jjk4"}};

// The base-price row of a mix: its code, name and grade, the unit "方" and
// the price summed from its components.
basepricestore::Row mixRow(const QString& code, const QVariant& name, const QVariant& grade, double price);
// Attaches the three base-price libraries of `workDir` (jjk1, jjk3, jjk4) and,
// when `withSupp`, bccl.mdb (supp); `what` names in the refusal what was not
// done ("混凝土没有保存"). `basePricePath`, when given, names the file
// attached for each base-price library.
Status attachLibraries(AttachedFiles& attached, const QString& workDir, bool withSupp, const QString& what,
                       const LibraryPath& basePricePath = {});
// A mix's price in each attached base-price library (jjk1, jjk3, jjk4).
Result<std::array<double, 3>> pricesIn(const QSqlDatabase& hnt, const QString& suppSchema,
                                       const std::vector<PricedComponent>& components);
// The priced components of a family row: every slot's code and quantity.
std::vector<PricedComponent> componentsOf(const MixRow& row);

// The codes a new mix of the family must pass over (mixserials.cpp).
Result<QStringList> takenCodes(const QSqlDatabase& hnt, const QString& table, const QString& prefix,
                               const QString& operation);
// Keeps the serial of a mix being deleted as its family's high-water mark.
Status keepDeletedSerial(const QSqlDatabase& hnt, const QString& code, const QString& operation);

// Drops the first state kept for `code` (mixfirststates.cpp).
Status dropFirstState(const QSqlDatabase& hnt, const QString& code, const QString& operation);

} // namespace mixlib::parts
