#pragma once

#include "analysis/selection.h"
#include "reports/ui/reportview.h"

#include <QSqlDatabase>

#include <memory>
#include <vector>

class Prompter;
class QCheckBox;
class QPushButton;
struct AppSettings;
struct OpenProject;

namespace analysis {
class Libraries;
}

namespace reports {

class ReportGrid;

// The resource pickers of the analysis reports, one window in three
// profiles:
//   PRT_gljxz "工料机选择" (display 8): every resource; boxes 全选, 工、料, 船机;
//   PRT_cjxz  "船机选择" (print 66): ships, machines, supplementary ones; 全选;
//   PRT_glxz  "工料选择" (print 65): labour, materials, supplementary materials; 全选.
// The grid shows the types of the last rebuild (level 1); a double-click on a
// type lists its resources with their ticks (level 2), a double-click on a
// resource ticks or unticks it, written to gljxz at once; "<-&B.上一级" goes
// back to the types. A box ticks or unticks its group in gljxz only: a list
// on show keeps its marks until its type is opened again. "&O.完成" accepts
// the window (its opener finishes the selection); the close box and Esc
// reject it and nothing else happens.
class ResourcePicker : public ReportView {
    Q_OBJECT
public:
    enum class Profile { Resources, Vessels, LabourMaterials };

    ResourcePicker(Profile profile, QSqlDatabase project, const AppSettings& state, const OpenProject& open,
                   std::vector<analysis::ResourceType> types, Prompter& prompter, QWidget* parent = nullptr);
    ~ResourcePicker() override;

    // The writer of the selection tables that the profile stands for.
    static analysis::SelectionWriter writer(Profile profile);

private:
    void showTypes();
    void showResources(int typeRow);
    void toggle(int row);
    void tickGroup(analysis::TickGroup group, bool ticked);
    void doubleClicked(int row);

    QSqlDatabase project_;
    Prompter& prompter_;
    std::unique_ptr<analysis::Libraries> libs_;
    std::vector<analysis::ResourceType> types_;
    struct Shown {
        QString code;
        bool ticked = false;
    };
    std::vector<Shown> shown_;
    int level_ = 1;
    ReportGrid* grid_ = nullptr;
    QPushButton* up_ = nullptr;
};

} // namespace reports
