#pragma once

#include "common/status.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

// The price maintenance of the library window's dialogs: the shift inputs of
// a region file (with the repricing of its ships and machinery), its labour
// and material prices, and the base prices the user keeps in the base-price
// library. The dialogs show what these read and hand back what the user
// changed; each write is one transaction on the file, so a failure leaves it
// as it was.
namespace regionprices {

// ----- Shift inputs ------------------------------------------------------------

struct PricePair {
    double market = 0;     // clscj
    double comparison = 0; // clbxj
};

// The prices of the eleven shift inputs in the region file, in their fixed
// order; nullopt for an input the file has no row for.
Result<std::array<std::optional<PricePair>, 11>> readShiftInputs(const QString& priceFile);

// The eleven inputs as the user knows them ("船员", "柴油（船用）", ...).
const std::array<QString, 11>& shiftInputNames();

// A price of the eleven that storing refuses: negative, or not a finite
// number kept to the cent. `row` is the input's index, -1 when all pass.
struct ShiftInputRefusal {
    int row = -1;
    bool market = true; // the market price (else the comparison price)
    QString text;       // what the user reads, naming the box
    explicit operator bool() const { return row >= 0; }
};
ShiftInputRefusal refuseShiftInputs(const std::array<PricePair, 11>& prices);

// Stores the eleven inputs' prices as given (not rounded), then recomputes the
// shift prices of the file's ships (prefixes 60 to 69) and machinery groups
// 70-1 to 70-10 from the shift-cost library stb.mdb of the program folder.
// All in one transaction. Prices refused by refuseShiftInputs, and a ship or
// machine the library cannot price (named in the failure), fail the whole
// task and the file keeps its prices. A ship or machine one of whose
// consumables the file does not price keeps its price: it is listed in
// `unpriced` as "code：consumable、consumable" and the others are stored.
// `repriced` receives the codes recomputed, in stored order.
Status storeShiftInputs(const QString& programDir, const QString& priceFile,
                        const std::array<PricePair, 11>& prices, QStringList* repriced = nullptr,
                        QStringList* unpriced = nullptr);

// ----- Labour and material prices -----------------------------------------------

// An entry of the type choice: "全部" (all labour and the materials of types
// below 26), "人工" (type 50), then the material types of gljcxk.mdb up to 50,
// labour and the fee codes (27) left out.
struct TypeChoice {
    QString name;
    std::optional<int> type; // nullopt: "全部"
};
Result<std::vector<TypeChoice>> typeChoices(const QString& programDir);

struct ResourcePrice {
    QString code;
    QString text;        // clmc, or clmc(clsm) when clsm is not blank
    QString unit;
    double basePrice = 0; // cljj of the master library, shown only
    PricePair read;       // the file's prices when the list was built; 0 and 0 for none
    PricePair stored;     // what the file holds now (read, or written since)
    PricePair current;    // what the user has made of them
    bool changed() const
    {
        return current.market != stored.market || current.comparison != stored.comparison;
    }
};

// The resources of a type choice, in code order, from the master base-price
// library zqjjk.mdb of the program folder, with the region file's prices.
Result<std::vector<ResourcePrice>> listResources(const QString& programDir, const QString& priceFile,
                                                 std::optional<int> type);

// Writes the current prices of the changed resources (current differs from
// stored) into the region file, as held; resources left alone are not
// written. Afterwards the written values count as stored.
Status writeResourcePrices(const QString& priceFile, std::vector<ResourcePrice>& resources);

// ----- Base prices ------------------------------------------------------------

// A row of the base-price library that the user maintains (jj_id 1).
struct BasePriceRow {
    QString code;
    QString name;
    QString detail;
    QString unit;
    double price = 0;
};

// The rows with jj_id 1 of the library's nhcl, in code order.
Result<std::vector<BasePriceRow>> readMaintainedBasePrices(const QString& library);

// Stores new base prices by code (only rows with jj_id 1), in one transaction.
Status writeBasePrices(const QString& library, const std::vector<std::pair<QString, double>>& prices);

} // namespace regionprices
