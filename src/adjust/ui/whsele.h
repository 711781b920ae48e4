#pragma once

#include "adjust/haulstore.h"
#include "adjust/offshore.h"
#include "common/ui/formmsg.h"
#include "estimate/editorsources.h"

#include "common/ui/formbuttons.h"
#include <QSqlDatabase>

#include <set>

struct AppSettings;
struct OpenProject;
class Prompter;
class QLabel;
class QListWidget;

namespace pricing {
struct PricingState;
}

// "外海工程调整": converts the project's estimate tables between sheltered
// waters and offshore works, all of them or those chosen in the list, and
// hands one table to the per-line choice whgjb. Every conversion is one
// transaction (offshore::convert); a failure is reported and leaves the
// project as it was. The list is read anew after every command.
//
// Controls: Label1, List1 (several items can be chosen), Command3 "&1.全部转换为外海",
// Command4 "&2.全部转换为内海", Command5 "&3.选择估价表转换为外海",
// Command7 "&4.选择估价表转换为内海", Command6 "&5.选择估价表内项目转换",
// msg, Command1 "&F.返回".
class WHSELE : public FocusButtonDialog {
    Q_OBJECT
public:
    WHSELE(const haul::TableSources& sources, const editor::EditorSources& names, OpenProject& open,
           pricing::PricingState& pricing, Prompter& prompter, QWidget* parent = nullptr);

    // Opens the files the window needs (a failure is reported and the
    // window not shown) and shows it modally. True when a command changed
    // the project, so that the caller shows it anew.
    static bool openFor(AppSettings& settings, OpenProject& open, Prompter& prompter, pricing::PricingState& pricing,
                        const QSqlDatabase& project,
                     QWidget* parent);

    bool changed() const { return changed_; }

    void allToOffshore();      // Command3
    void allToSheltered();     // Command4
    void selectedToOffshore(); // Command5
    void selectedToSheltered(); // Command7
    void chooseLines();        // Command6

private:
    void relist();
    std::set<int> selectedTables() const;
    void run(offshore::Operation operation, const std::set<int>& selected);

    Prompter& prompter_;
    Formmsg wait_;
    haul::TableJob job_;
    editor::EditorSources names_;
    QListWidget* list_ = nullptr;
    QLabel* msg_ = nullptr;
    bool changed_ = false;
};
