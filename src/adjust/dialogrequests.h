#pragma once

#include "common/status.h"

#include <QString>

namespace entry {
struct EntryContext;
}

// The modal dialogs that the chapter rules show while a quota is entered. The
// rules stay free of windows: they ask for a dialog through these interfaces,
// which the quota input window implements with Qt dialogs and tests implement
// with scripted choices.
//
// What every dialog is handed: the entry context - the quota being entered
// (context.buffer.curQuotaNo), the entry buffer with its lines, count and name,
// the open books and libraries (context.sources: the hydraulic-works book for
// the rule tables yj, dy, gjtab and the rebar and towing quotas; the
// base-price library for the concrete grades), the project state
// (offshoreWorks) and the prompter for its messages.
//
// What comes back: the buffer as the dialog leaves it. Its OK edits the buffer
// in one step (lines changed or appended with their kinds and forced brackets,
// notes appended to curItemName, the haul values set) or, when it fails,
// changes nothing and keeps the dialog open; closing the dialog by its frame
// changes nothing. Either way show() returns success. A failure is returned
// only when the dialog cannot open (no rule row in the book for the quota, a
// line 2 that is no listed concrete): the chapter rule then reports it and
// ends without handing the name to the name box.
namespace adjust {

// The coefficient dialogs (系数选择) the chapter rules show.
enum class CoefficientDialog {
    XSXZ1,   // 1012-1015 bank slope and haul
    xsxz102, // bulldozing distance, loose fill, thin layers
    xsxz103, // fill material of 1280
    xsxz104, // haul in m, sand, woven bags
    xsxz105, // haul in km, sand
    xsxz201, // pile driving 2001-2313
    xsxz202, // pile driving 2318-2467
    xsxz203, // concrete of 2495
    xsxz204, // underwater concrete and rebar 2589-2590
    xsxz205, // concrete, rebar cage and crane 2596-2600
    xsxz206, // surcharge preloading 2603-2610
    xsxz207, // vacuum preloading 2611
    xsxz208, // dynamic compaction, odd 2615-2643
    xsxz209, // fill material of 2645
    xsxz301, // chapter 3 concrete and rebar
    xsxz302, // concrete members 3131-3169
    xsxz304, // caissons 3336-3342
    xsxz307, // rebar quotas 3534-3542
    xsxz401, // chapter 4 concrete and rebar
    xsxz402, // chapter 4 concrete, rebar and haul
};

// The haul-distance dialogs the chapter rules show.
enum class HaulDialog {
    yjsr,     // the book's haul rule
    xsxz303,  // the haul rule with the Yangtze trunk line
    xsxz305,  // towing distance (towing quotas 3321-3335)
    xsxz3051, // towing by member weight (towing quotas 3329-3332)
    xsxz306,  // water and land haul of 3524-3531
};

// The dialog's window name ("xsxz201"), as its objectName and in messages.
QString dialogName(CoefficientDialog dialog);
QString dialogName(HaulDialog dialog);

class CoefficientDialogs {
public:
    virtual ~CoefficientDialogs() = default;
    virtual Status show(CoefficientDialog dialog, const entry::EntryContext& context) = 0;
};

class HaulDialogs {
public:
    virtual ~HaulDialogs() = default;
    // Besides the buffer's lines and name, a haul dialog sets the buffer's
    // haulDistance (xsxz306 also waterHaulDistance and landHaulDistance, which
    // the writer keeps in the table's note).
    virtual Status show(HaulDialog dialog, const entry::EntryContext& context) = 0;
};

// An entry without windows (the engine on its own): the message "该功能尚未提供",
// and the entry goes on with the buffer unchanged. The quota input window
// shows the real dialogs (adjust::ui::CoefficientWindows and HaulWindows).
class NotAvailableCoefficientDialogs final : public CoefficientDialogs {
public:
    Status show(CoefficientDialog dialog, const entry::EntryContext& context) override;
};

class NotAvailableHaulDialogs final : public HaulDialogs {
public:
    Status show(HaulDialog dialog, const entry::EntryContext& context) override;
};

} // namespace adjust
