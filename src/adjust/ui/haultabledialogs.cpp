/*
 * Changes the haul of a table already in the project, addressed by its number. The show functions
 * open the price and quota sources, read the table's row and work out what the boxes first hold; a
 * failure on the way is shown to the user and ends in false. The dialog then bundles sources,
 * project, pricing state and wait window into job_, and confirm passes that with the row number
 * and the typed values to the haul functions. True comes back only when the dialog was accepted,
 * which follows a successful adjustment.
 */
#include "adjust/ui/haultabledialogs.h"

#include "common/appsettings.h"
#include "common/errorreport.h"
#include "common/prompter.h"
#include "common/ui/savequestion.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Runs a table adjustment with the wait window shown.
template <class Work>
auto withWaitWindow(Formmsg& wait, Work work)
{
    wait.show();
    // The result is held back until the window is hidden, so that the caller's error box does not
    // appear while the wait window is still up.
    auto result = work();
    wait.hide();
    return result;
}

} // namespace

// The wait window is a child of the dialog and is handed to job_ as well, so the adjustment can
// reach the same window that confirm() shows.
yjCL::yjCL(const haul::TableSources& sources, OpenProject& open, pricing::PricingState& pricing, int gjbxh,
           const haul::TableHaulForm& form, Prompter& prompter, QWidget* parent)
    : HaulForm("yjCL", QStringLiteral("调整运距"), prompter, parent), wait_(this),
      job_{sources, open, pricing, wait_}, gjbxh_(gjbxh)
{
    auto* grid = new QGridLayout;
    grid->addWidget(label("Label6", form.baseLine), 0, 0, 1, 3);
    grid->addWidget(label("Label10", QStringLiteral("请输入运距：")), 1, 0);
    // A written table's distance is never left empty.
    distance_ = numberBox("Text1", form.distance, num::Field::between(QStringLiteral("运距"), 0, num::kLongestDistance),
                          false);
    grid->addWidget(distance_, 1, 1);
    grid->addWidget(label("Label8", form.unit), 1, 2);
    trunkLine_ = checkBox("Check1", QStringLiteral("长江干线"));
    trunkLine_->setChecked(form.trunkLine);
    grid->addWidget(trunkLine_, 2, 0, 1, 3);
    QPushButton* ok = button("Command1", QStringLiteral("&O.确定"));
    QPushButton* cancel = button("Command2", QStringLiteral("&X.取消"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttonRow({ok, cancel}));

    // Copied out so that the handler, which runs long after the constructor has returned, does not
    // depend on form.
    const bool trunkAvailable = form.trunkAvailable;
    // The box is enabled only if the table allows a trunk line and the distance typed so far
    // qualifies. Only the enabling changes; the tick stays as it was, and confirm() passes it on
    // as it stands.
    const auto offerTrunkLine = [this, trunkAvailable] {
        trunkLine_->setEnabled(trunkAvailable && haul::trunkLineOffered(distance_->text()));
    };
    // Called once by hand, because the starting text was set before the connection below and sent
    // no signal to it.
    offerTrunkLine();
    connect(distance_, &QLineEdit::textChanged, this, offerTrunkLine);
    connect(ok, &QPushButton::clicked, this, &yjCL::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    onEnterFocus(distance_, ok);
    distance_->setFocus();
}

void yjCL::confirm()
{
    // A distance that is no number is asked for again, before the question.
    if (!boxesRead())
        return;
    // Declining neither accepts nor rejects: the dialog stays open with the typed distance.
    if (!saveConfirmed(prompter_, this, QStringLiteral("是否保存修改的运距？")))
        return;
    Result<QString> name = withWaitWindow(wait_, [this] {
        return haul::adjustTableHaul(job_, gjbxh_, {distance_->text(), trunkLine_->isChecked()});
    });
    // Only success or failure matters here; the name returned is not used.
    if (!name.ok()) {
        report(name.status());
        return;
    }
    accept();
}

// The water and land counterpart of yjCL, with a single button and no cancel button. Leaving
// without a change is done by Esc or the frame.
YJ3524::YJ3524(const haul::TableSources& sources, OpenProject& open, pricing::PricingState& pricing, int gjbxh,
               const haul::WaterLandForm& form, Prompter& prompter, QWidget* parent)
    : HaulForm("YJ3524", QStringLiteral("输入运矩"), prompter, parent), wait_(this),
      job_{sources, open, pricing, wait_}, gjbxh_(gjbxh)
{
    auto* grid = new QGridLayout;
    const WaterLandBoxes boxes = waterLandRows(grid, form.water, form.land);
    water_ = boxes.water;
    land_ = boxes.land;
    trunkLine_ = boxes.trunkLine;
    QPushButton* back = button("Command1", QStringLiteral("&F.返回"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttonRow({back}));

    // The water distance alone decides whether the trunk line is offered; the land distance has no
    // say, so only water_ is connected.
    const auto offerTrunkLine = [this] { trunkLine_->setEnabled(haul::trunkLineOffered(water_->text())); };
    offerTrunkLine();
    connect(water_, &QLineEdit::textChanged, this, offerTrunkLine);
    connect(back, &QPushButton::clicked, this, &YJ3524::confirm);
    onEnter(water_, [this] { land_->setFocus(); });
    onEnterFocus(land_, back);
    water_->setFocus();
}

void YJ3524::confirm()
{
    if (!boxesRead())
        return;
    // No save question comes first, unlike in yjCL: pressing the button starts the adjustment at
    // once.
    Result<QString> name = withWaitWindow(wait_, [this] {
        return haul::adjustWaterLandTable(job_, gjbxh_, {water_->text(), land_->text(), trunkLine_->isChecked()});
    });
    if (!name.ok()) {
        report(name.status());
        return;
    }
    accept();
}

namespace haultabledialogs {

namespace {

// What both dialogs need before they can open. The show functions keep it in a local declared
// before the dialog, so it is destroyed after the dialog.
struct Opened {
    haul::TableSources sources;
    haul::TableRow table;
};

// Opens the sources first and reads the row only if that worked. An empty result means the error
// has already been shown, so callers just return false without a second message.
std::optional<Opened> openSources(AppSettings& settings, OpenProject& open, Prompter& prompter,
                                  const QSqlDatabase& project,
                                   int number)
{
    Result<haul::TableSources> sources = haul::openTableSources(settings, open, project);
    if (!sources.ok()) {
        showErrorMessage(prompter, sources.status(), QStringLiteral("无法打开定额库或单价文件，不能调整运距。"));
        return std::nullopt;
    }
    Result<haul::TableRow> table = haul::readTableRow(project, number);
    if (!table.ok()) {
        showErrorMessage(prompter, table.status());
        return std::nullopt;
    }
    return Opened{*sources, *table};
}

} // namespace

// False covers a failure to open as well as a cancelled dialog, and the caller cannot tell them
// apart.
bool showYjCL(AppSettings& settings, OpenProject& open, Prompter& prompter, pricing::PricingState& pricing,
              const QSqlDatabase& project, int number, QWidget* parent)
{
    std::optional<Opened> opened = openSources(settings, open, prompter, project, number);
    if (!opened)
        return false;
    // The starting values are derived from the row's debh and demc. This can fail, and does so
    // before a dialog appears.
    Result<haul::TableHaulForm> form =
        haul::openTableHaul(opened->sources.quotaBook, opened->table.debh, opened->table.demc);
    if (!form.ok()) {
        showErrorMessage(prompter, form.status());
        return false;
    }
    yjCL dialog(opened->sources, open, pricing, number, *form, prompter, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool showYJ3524(AppSettings& settings, OpenProject& open, Prompter& prompter, pricing::PricingState& pricing,
                const QSqlDatabase& project, int number, QWidget* parent)
{
    std::optional<Opened> opened = openSources(settings, open, prompter, project, number);
    if (!opened)
        return false;
    // openWaterLandTable gives a plain form with no status to check. The temporary is enough,
    // since the constructor only copies its texts into the boxes.
    YJ3524 dialog(opened->sources, open, pricing, number, haul::openWaterLandTable(opened->table), prompter, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace haultabledialogs
