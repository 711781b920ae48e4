#pragma once

#include "adjust/haulstore.h"
#include "adjust/haultables.h"
#include "adjust/ui/haulform.h"
#include "common/ui/formmsg.h"

#include <QSqlDatabase>

struct AppSettings;
struct OpenProject;

namespace pricing {
struct PricingState;
}

// The haul adjustments of a written table, shown by the compilation window's
// task "&7.调整运距". Each rewrites the table in one transaction when it is
// confirmed; a failure is reported and leaves the table and the dialog as
// they were.

// "调整运距": the haul distance of a table with a haul rule (or of quota 3532).
class yjCL : public HaulForm {
    Q_OBJECT
public:
    yjCL(const haul::TableSources& sources, OpenProject& open, pricing::PricingState& pricing, int gjbxh,
         const haul::TableHaulForm& form, Prompter& prompter, QWidget* parent = nullptr);
    // Command1 "&O.确定" (or Enter in the box): asks "是否保存修改的运距？" first.
    void confirm();

private:
    Formmsg wait_;
    haul::TableJob job_;
    int gjbxh_;
    QLineEdit* distance_;
    QCheckBox* trunkLine_;
};

// "输入运矩": the water and land haul of a table of quotas 3524..3531.
class YJ3524 : public HaulForm {
    Q_OBJECT
public:
    YJ3524(const haul::TableSources& sources, OpenProject& open, pricing::PricingState& pricing, int gjbxh,
           const haul::WaterLandForm& form, Prompter& prompter, QWidget* parent = nullptr);
    void confirm(); // Command1 "&F.返回"

private:
    Formmsg wait_;
    haul::TableJob job_;
    int gjbxh_;
    QLineEdit* water_;
    QLineEdit* land_;
    QCheckBox* trunkLine_;
};

// The dialogs as the compilation window shows them for its table `number`:
// a failure to open is reported; true when the table was rewritten (its list
// row and the header's fee state are then to be refreshed).
namespace haultabledialogs {
bool showYjCL(AppSettings& settings, OpenProject& open, Prompter& prompter, pricing::PricingState& pricing,
              const QSqlDatabase& project, int number, QWidget* parent);
bool showYJ3524(AppSettings& settings, OpenProject& open, Prompter& prompter, pricing::PricingState& pricing,
                const QSqlDatabase& project, int number, QWidget* parent);
} // namespace haultabledialogs
