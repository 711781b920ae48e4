/*
 * Adds supplementary materials one after another, with the stored ones listed beside the form.
 * load() first has any interrupted price save put back, then opens the library under a connection
 * of its own and lists the materials. save() goes through its checks and questions in a fixed
 * order, writes through supplib::saveMaterial, and then closes or clears the form for the next
 * material. When staysOpen_ is set, a No to either the save or the continue question leaves the
 * dialog open.
 */
#include "libraries/ui/bccladd.h"

#include "common/appstate.h"
#include "common/database.h"
#include "common/errorreport.h"
#include "common/numtext.h"
#include "common/prompter.h"
#include "common/textlimits.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "libraries/supplibrary.h"
#include "libraries/ui/suppdialogs.h"
#include "libraries/ui/suppforms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QUuid>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("添加补充材料");
const QString kPrefix = QStringLiteral("BC");

} // namespace

// The UUID gives each dialog its own connection name; Qt would replace an open connection if the
// same name were added again.
bcclAdd::bcclAdd(AppState& state, Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), state_(state), prompter_(prompter),
      connection_(QStringLiteral("SuppAdd-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    setObjectName(QStringLiteral("bcclAdd"));
    setWindowTitle(kCaption);
    setModal(true);
    buildControls();
}

bcclAdd::~bcclAdd()
{
    // The member handle has to go before the connection is closed, because Qt counts it as a use
    // of that connection.
    library_ = QSqlDatabase();
    db::close(connection_);
}

void bcclAdd::buildControls()
{
    setFont(songtiFont(10.5));
    form_ = std::make_unique<suppforms::MaterialForm>(suppforms::Mode::Add, this);
    ok_ = new QPushButton(QStringLiteral("&O.确定"), this);
    ok_->setObjectName(QStringLiteral("Command1"));
    cancel_ = new QPushButton(QStringLiteral("&X.取消"), this);
    cancel_->setObjectName(QStringLiteral("Command2"));
    connect(ok_, &QPushButton::clicked, this, &bcclAdd::save);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    sheet_ = suppdialogs::makeListSheet({QStringLiteral("编号"), QStringLiteral("名称"), QStringLiteral("规格"), QStringLiteral("单位")},
                               this);

    enterMovesTo_ = form_->enterChain();
    // The null entry marks a target that is not fixed: where Enter leads from the tick box depends
    // on its state, so eventFilter() works it out and passes it as afterTick. Both entries are
    // added before the loop below, which installs the filter on the keys.
    enterMovesTo_.insert(form_->mainMaterial, nullptr);
    enterMovesTo_.insert(form_->classes, ok_);
    for (QObject* box : enterMovesTo_.keys())
        box->installEventFilter(this);

    auto* fields = new QGridLayout;
    int row = form_->layOut(fields, this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    fields->addLayout(buttons, row, 0, 1, 2);
    fields->setRowStretch(row + 1, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(sheet_, 1);
    layout->addLayout(fields);
}

void bcclAdd::setCaptionNumber(int next, bool opening)
{
    // The caption written after a save has a plain colon.
    setWindowTitle(kCaption + (opening ? QStringLiteral("-序号：") : QStringLiteral("-序号:")) + QString::number(next));
}

bool bcclAdd::load()
{
    // This comes before the library is opened and read, so an interrupted save is dealt with
    // before the user can start a new one. Loading goes on whatever it finds.
    suppdialogs::recoverMarketPrices(prompter_, state_.workDir);
    Result<QSqlDatabase> library = db::open(connection_, state_.workDir + QStringLiteral("bccl.mdb"));
    if (!library.ok()) {
        showErrorMessage(prompter_, library.status(), QStringLiteral("补充料机库 bccl.mdb 打不开。"));
        return false;
    }
    library_ = *library;
    Result<std::vector<supplib::MaterialRow>> rows = supplib::materials(library_);
    if (!rows.ok()) {
        showErrorMessage(prompter_, rows.status(), QStringLiteral("补充料机库 bccl.mdb 读不出来。"));
        return false;
    }
    for (const supplib::MaterialRow& r : *rows)
        suppdialogs::appendSheetRow(sheet_, {r.code, r.name, r.detail.toString(), r.unit});
    // The number is that of the next material: 7 stored materials give 8. The flag selects the
    // wide colon used at opening.
    setCaptionNumber(int(rows->size()) + 1, true);
    adjustSize();
    formhelpers::centre(this);
    return true;
}

bool bcclAdd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == form_->code) {
        suppdialogs::normalizeOnLeave(form_->code, event, kPrefix);
        // Selecting is put off because a mouse click sets the cursor after the focus has arrived,
        // which would undo a selection made right here.
        if (event->type() == QEvent::FocusIn)
            formhelpers::selectAllLater(form_->code);
    }
    // Worked out at every event, since the tick can change between two key presses: ticked leads
    // to the class list, unticked straight to OK.
    QWidget* afterTick = form_->mainMaterial->isChecked() ? static_cast<QWidget*>(form_->classes) : ok_;
    if (suppdialogs::moveOnEnter(watched, event, enterMovesTo_, afterTick))
        return true;
    return QDialog::eventFilter(watched, event);
}

void bcclAdd::save()
{
    // Name and unit are checked before the code, and the numbers last. Each failed check returns
    // with the boxes untouched, and nothing is asked or written until all have passed.
    if (!suppdialogs::checkNameAndUnit(prompter_, form_->name, form_->unit))
        return;
    // A code must name the item after its two letters: the library's key.
    const QString code = supplib::normalizedCode(form_->code->text(), kPrefix);
    if (!supplib::namesAnItem(code)) {
        prompter_.message(QStringLiteral("请输入编号！"));
        form_->code->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!suppdialogs::acceptsNumbers(prompter_, supplib::refusedPrice(form_->entry(code)),
                                     {form_->basePrice, form_->marketPrice}))
        return;
    // A No here closes the dialog unless staysOpen_ is set; in that case the typed values stay for
    // further editing.
    if (prompter_.ask(QStringLiteral("是否保存数据？"), Prompter::Buttons::YesNo, Prompter::Answer::Yes)
        != Prompter::Answer::Yes) {
        if (!staysOpen_)
            reject();
        return;
    }
    Result<bool> exists = supplib::hasMaterial(library_, code);
    if (!exists.ok()) {
        showErrorMessage(prompter_, exists.status(), QStringLiteral("程序处理出错！"));
        return;
    }
    // Refusing to replace returns to the filled form, so the user can give the material another
    // code. No is the default answer.
    if (*exists) {
        prompter_.beep();
        if (prompter_.ask(QStringLiteral("料机编号已存在！是否替换？"), Prompter::Buttons::YesNo, Prompter::Answer::No)
            != Prompter::Answer::Yes)
            return;
    }
    // The entry is taken once and kept, because the new sheet row below needs its name, size text
    // and unit.
    const supplib::MaterialEntry entry = form_->entry(code);
    // The working folder is passed along because the market price also goes into the region files
    // there. On failure the form stays filled for another try.
    Status saved = supplib::saveMaterial(library_, state_.workDir, entry);
    if (!saved.ok()) {
        showErrorMessage(prompter_, saved, QStringLiteral("程序处理出错！补充材料没有保存。"));
        return;
    }
    // The question stands first in the condition, so it is asked even when staysOpen_ is set; the
    // flag only keeps a No from closing the dialog.
    if (prompter_.ask(QStringLiteral("是否继续？"), Prompter::Buttons::YesNo, Prompter::Answer::No)
        != Prompter::Answer::Yes
        && !staysOpen_) {
        accept();
        return;
    }
    // This second read serves the caption number alone. If it fails, the count is taken from the
    // sheet plus one, as the new row has not been appended yet.
    Result<std::vector<supplib::MaterialRow>> rows = supplib::materials(library_);
    const int count = rows.ok() ? int(rows->size()) : sheet_->rowCount() + 1;
    // A replaced code is listed already, so only a new one gets a row.
    if (!*exists)
        suppdialogs::appendSheetRow(sheet_, {code, entry.name, entry.detail, entry.unit});
    // The main-material tick and the class are not reset and carry over to the next material.
    for (QLineEdit* box : {form_->name, form_->unit, form_->detail, form_->basePrice, form_->marketPrice, form_->code})
        box->clear();
    setCaptionNumber(count + 1, false);
    form_->code->setFocus(Qt::OtherFocusReason);
}
