#pragma once

#include <QHash>
#include <QStringList>

#include <utility>
#include <vector>

class Prompter;
class QEvent;
class QFrame;
class QGridLayout;
class QLineEdit;
class QObject;
class QTableWidget;
class QWidget;

// What the two supplementary add dialogs share: their read-only list of the
// library's items, their captioned fields, and the handling of their boxes.
namespace suppdialogs {

// The read-only list beside a dialog: one row per item, nothing read back.
QTableWidget* makeListSheet(const QStringList& headers, QWidget* parent);
// Appends a row of texts; the last column of a price list stands right-aligned.
void appendSheetRow(QTableWidget* sheet, const QStringList& cells, bool lastRightAligned = false);

// A caption right-aligned beside each field, one row each, from row 0 on.
// Returns the next free row.
int addCaptionedFields(QGridLayout* grid, const std::vector<std::pair<const char*, QWidget*>>& rows,
                       QWidget* parent);

// A frame "二类费用" of a ship or machinery type: one captioned box per
// component slot, in slot order, written into `boxes`.
QFrame* slotFrame(QLineEdit** boxes, const std::vector<std::pair<const char*, const char*>>& slotDesigns, QWidget* parent);

// The name and unit a material needs: "请输入名称！" or "请输入单位！" and
// the focus in the empty box; false when one is missing.
bool checkNameAndUnit(Prompter& prompter, QLineEdit* name, QLineEdit* unit);
// The code and name a ship or machine needs: "请输入补充船机编号！" (a code
// with nothing after "BJ" is emptied, as it names nothing) or
// "请输入补充船机名称！" and the focus in the empty box; false when one is
// missing.
bool checkShipCodeAndName(Prompter& prompter, QLineEdit* code, QLineEdit* name);

// Puts back the region files a material save killed half-way had written
// (supplib::recoverMarketPrices), so that the dialog that saves materials
// starts from a library and region files that agree; a failure is shown.
void recoverMarketPrices(Prompter& prompter, const QString& workDir);

// Leaving the code box (not for another window) gives the code its kind's
// two letters.
void normalizeOnLeave(QLineEdit* code, QEvent* event, const QString& prefix);

// Enter in a box of `chain` moves the focus to the box after it (or to
// `fallback` where the chain names none); true when the key was taken.
bool moveOnEnter(QObject* watched, QEvent* event, const QHash<QObject*, QWidget*>& chain, QWidget* fallback);

} // namespace suppdialogs
