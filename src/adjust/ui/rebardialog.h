#pragma once

#include "adjust/haulstore.h"
#include "adjust/rebaradjust.h"
#include "adjust/ui/haulform.h"
#include "common/ui/formmsg.h"

#include <QSqlDatabase>

struct AppSettings;
struct OpenProject;
class QGroupBox;
class QRadioButton;

namespace pricing {
struct PricingState;
}

// "钢筋调整": the rebar content of a written table, shown by the compilation
// window's task "&8.调整钢筋". Confirming asks "是否保存已修改的钢筋含量？"
// (No by default) and rewrites the table in one transaction; a failure is
// reported and leaves the table and the dialog as they were. Confirming the
// contents and options it opened with changes nothing and asks nothing. It
// opens on the options the table's rebar lines show it was entered with
// (rebar::openRebarTable); one they cannot show is said under the options.
class gjtz : public HaulForm {
    Q_OBJECT
public:
    gjtz(const haul::TableSources& sources, OpenProject& open, pricing::PricingState& pricing, int gjbxh,
         const rebar::RebarForm& form, Prompter& prompter, QWidget* parent = nullptr);
    void confirm(); // Command1 "&O.确定"

private:
    Formmsg wait_;
    haul::TableJob job_;
    int gjbxh_;
    QLineEdit* prestressed_;
    QLineEdit* plain_;
    QCheckBox* liftingRings_;
    QCheckBox* segments_; // caissons only
    QRadioButton* smallMembers_;
    rebar::RebarForm opened_; // the contents the dialog opened with
};

namespace rebardialog {
// The dialog for table `number` of the open project; a failure to open is
// reported. True when the table was rewritten.
bool showGjtz(AppSettings& settings, OpenProject& open, Prompter& prompter, pricing::PricingState& pricing,
              const QSqlDatabase& project, int number, QWidget* parent);
} // namespace rebardialog
