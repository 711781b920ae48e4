/*
 * Shows one grid at two levels, the resource types and then the resources of one type, and writes
 * ticks to the project through the analysis calls. level_ says which list is on show, and
 * doubleClicked uses it to send a row to showResources or to toggle. Row 0 of the grid is never
 * data, so row n stands for element n - 1 of types_ or of shown_. The three profiles share this
 * code and differ in name, caption, boxes and the types passed in.
 */
#include "reports/ui/resourcepicker.h"

#include "analysis/analysissources.h"
#include "common/errorreport.h"
#include "common/prompter.h"
#include "common/ui/cjkfont.h"
#include "reports/analysisforms.h"
#include "reports/ui/reportgrid.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports {

namespace {

// Fills the last column of a ticked resource; an unticked one has an empty text there.
const QString kTick = QStringLiteral("√");

struct ProfileText {
    const char* objectName;
    const char* caption;
};

// LabourMaterials leaves the switch for the last return, so every path gives a value. The pointers
// are to string literals and stay valid after the struct is copied.
ProfileText profileText(ResourcePicker::Profile profile)
{
    switch (profile) {
    case ResourcePicker::Profile::Resources:
        return {"PRT_gljxz", "工料机选择"};
    case ResourcePicker::Profile::Vessels:
        return {"PRT_cjxz", "船机选择"};
    case ResourcePicker::Profile::LabourMaterials:
        break;
    }
    return {"PRT_glxz", "工料选择"};
}

} // namespace

// Built like profileText: a new profile needs a case in both, or it takes the labour and material
// values.
analysis::SelectionWriter ResourcePicker::writer(Profile profile)
{
    switch (profile) {
    case Profile::Resources:
        return analysis::SelectionWriter::ResourcePicker;
    case Profile::Vessels:
        return analysis::SelectionWriter::VesselPicker;
    case Profile::LabourMaterials:
        break;
    }
    return analysis::SelectionWriter::LabourMaterialPicker;
}

// The types come in already read and are kept for the window's life, so going back to them needs
// no new query.
ResourcePicker::ResourcePicker(Profile profile, QSqlDatabase project, const AppSettings& state, const OpenProject& open,
                               std::vector<analysis::ResourceType> types, Prompter& prompter, QWidget* parent)
    : ReportView(profileText(profile).objectName, QString::fromUtf8(profileText(profile).caption), parent),
      project_(std::move(project)), prompter_(prompter), libs_(std::make_unique<analysis::Libraries>(state, open)),
      types_(std::move(types))
{
    grid_ = new ReportGrid("Grid1", this);
    grid_->setFont(songtiFont(9));
    // The column without a heading, index 4, holds the tick. toggle writes to it by that index, so
    // the order here and the index there must change together.
    grid_->setColumns({{QStringLiteral("序号"), 500},
                       {QStringLiteral("工料机名称"), 2500},
                       {QStringLiteral("工料机规格"), 2200},
                       {QStringLiteral("单位"), 500},
                       {QString(), 300}});
    grid_->setShownRows(12);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { doubleClicked(row); });

    up_ = button("Command1", QStringLiteral("<-&B.上一级"));
    connect(up_, &QPushButton::clicked, this, &ResourcePicker::showTypes);
    auto* done = button("Command2", QStringLiteral("&O.完成"));
    connect(done, &QPushButton::clicked, this, &QDialog::accept);

    // The handler outlives this call, so it captures group by value. clicked, unlike toggled, is
    // not emitted by setChecked, so setting a box from code would write no ticks.
    const auto box = [this](const char* name, const QString& caption, analysis::TickGroup group) {
        auto* b = new QCheckBox(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QCheckBox::clicked, this, [this, group](bool on) { tickGroup(group, on); });
        return b;
    };
    auto* row = new QHBoxLayout;
    row->addWidget(up_);
    row->addWidget(box("Check1", QStringLiteral("全选"), analysis::TickGroup::All));
    if (profile == Profile::Resources) {
        row->addWidget(box("Check2", QStringLiteral("工、料"), analysis::TickGroup::LabourMaterial));
        row->addWidget(box("Check3", QStringLiteral("船机"), analysis::TickGroup::VesselMachine));
    }
    row->addStretch();
    row->addWidget(done);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 8);
    layout->addWidget(grid_, 1);
    layout->addLayout(row);
    // Uses grid_ and up_, so both must exist by now; the rows are in place before the window is
    // sized to its content.
    showTypes();
    sizeToContent(6420, 4350);
}

// Libraries is only declared in the header; its unique_ptr can be destroyed only here, where the
// type is complete.
ResourcePicker::~ResourcePicker() = default;

void ResourcePicker::showTypes()
{
    grid_->setRows(1);
    for (size_t i = 0; i < types_.size(); ++i)
        grid_->setRow(static_cast<int>(i) + 1, {QString::number(i + 1), types_[i].name, QString(), QString(), QString()});
    // One more than the number of types, for row 0: 5 types give 6 rows.
    grid_->setRows(static_cast<int>(types_.size()) + 1);
    shown_.clear();
    level_ = 1;
    up_->setEnabled(false);
}

// Collects everything in local lists before touching the grid, so a failed read reports its error
// and leaves the list on show, shown_ and level_ as they were. typeRow counts from 1: row 3 opens
// types_[2].
void ResourcePicker::showResources(int typeRow)
{
    Result<std::vector<analysis::SelectionRow>> rows =
        analysis::SelectionOfType(project_, types_.at(static_cast<size_t>(typeRow - 1)).number);
    if (!rows.ok()) {
        showErrorMessage(prompter_, rows.status());
        return;
    }
    std::vector<Shown> shown;
    std::vector<std::vector<QString>> texts;
    for (const analysis::SelectionRow& r : *rows) {
        Result<ResourceTexts> t = readResourceTexts(*libs_, r.code);
        if (!t.ok()) {
            showErrorMessage(prompter_, t.status());
            return;
        }
        shown.push_back(Shown{r.code, r.ticked});
        // The resource is already in shown, so the size is its own number: the first one gets 1.
        texts.push_back({QString::number(shown.size()), t->name, t->spec, t->unit, r.ticked ? kTick : QString()});
    }
    grid_->setRows(1);
    for (size_t i = 0; i < texts.size(); ++i)
        grid_->setRow(static_cast<int>(i) + 1, texts[i]);
    grid_->setRows(static_cast<int>(texts.size()) + 1);
    // From here grid row n and shown_[n - 1] are the same resource, which toggle relies on.
    shown_ = std::move(shown);
    level_ = 2;
    up_->setEnabled(true);
}

// The tick is written to the project first; shown_ and the grid follow only on success, so a
// failed write leaves the old mark in both.
void ResourcePicker::toggle(int row)
{
    Shown& s = shown_.at(static_cast<size_t>(row - 1));
    const bool ticked = !s.ticked;
    if (Status st = analysis::SetTick(project_, s.code, ticked); !st.ok()) {
        showErrorMessage(prompter_, st);
        return;
    }
    s.ticked = ticked;
    grid_->setText(row, 4, ticked ? kTick : QString());
}

void ResourcePicker::tickGroup(analysis::TickGroup group, bool ticked)
{
    if (Status st = analysis::SetTicks(project_, group, ticked); !st.ok())
        showErrorMessage(prompter_, st);
}

// Keeps the at() calls below in range: with 4 types at level 1, rows 1 to 4 open a type, while row
// 0 and row 5 do nothing.
void ResourcePicker::doubleClicked(int row)
{
    if (row < 1)
        return;
    if (level_ == 1 && row <= static_cast<int>(types_.size()))
        showResources(row);
    else if (level_ == 2 && row <= static_cast<int>(shown_.size()))
        toggle(row);
}

} // namespace reports
