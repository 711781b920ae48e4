/*
 * Runs an add-one-after-another form for supplementary ships and machines, beside a list of those
 * already stored. load() opens the two databases under the dialog's own connection names and fills
 * the list, so it must succeed before save() is used. save() checks the boxes, asks before
 * writing, hands the entry to supplib::saveShip and then either closes the dialog or clears the
 * form for the next item. The list is read again from the library on each round, and itemCount_
 * taken from it gives the number in the caption.
 */
#include "libraries/ui/bccjadd.h"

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

#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QUuid>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("补充船机添加");
const QString kPrefix = QStringLiteral("BJ");

// Qt keeps connection names in one table for the whole process, and adding a name a second time
// replaces the earlier connection. A fresh UUID per dialog keeps two instances from closing each
// other's databases.
QString uniqueConnection(const char* stem)
{
    return QString::fromLatin1(stem) + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

bccjadd::bccjadd(AppState& state, Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), state_(state), prompter_(prompter),
      libraryConnection_(uniqueConnection("ShipAdd-")), basePriceConnection_(uniqueConnection("ShipAddBase-"))
{
    setObjectName(QStringLiteral("bccjadd"));
    setWindowTitle(kCaption);
    setModal(true);
    buildControls();
}

bccjadd::~bccjadd()
{
    // Both handles are dropped before the connections are closed: a QSqlDatabase copy still alive
    // counts as a use of the connection, and Qt warns when a connection in use is removed.
    library_ = basePrice_ = QSqlDatabase();
    db::close(libraryConnection_);
    db::close(basePriceConnection_);
}

void bccjadd::buildControls()
{
    setFont(songtiFont(10.5));
    form_ = std::make_unique<suppforms::ShipForm>(suppforms::Mode::Add, this);
    connect(form_->typeBox, &QComboBox::activated, this, &bccjadd::chooseType);
    ok_ = new QPushButton(QStringLiteral("&O.确定"), this);
    ok_->setObjectName(QStringLiteral("Command2"));
    cancel_ = new QPushButton(QStringLiteral("&X.取消"), this);
    cancel_->setObjectName(QStringLiteral("Command3"));
    connect(ok_, &QPushButton::clicked, this, &bccjadd::save);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    sheet_ = suppdialogs::makeListSheet({QStringLiteral("编  号"), QStringLiteral("船  机  名  称"), QStringLiteral("规 格"),
                                QStringLiteral("单位"), QStringLiteral("单 价")},
                               this);

    // enterMovesTo_ also decides what is watched. The event filter is installed on its keys alone,
    // so a box outside the chain gets no handling in eventFilter().
    enterMovesTo_ = form_->enterChain(ok_);
    for (QObject* box : enterMovesTo_.keys())
        box->installEventFilter(this);

    auto* fields = new QGridLayout;
    int row = form_->layOut(fields, this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    fields->addLayout(buttons, row, 0, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sheet_, 1);
    layout->addLayout(fields);
    // QComboBox::activated fires on a user's choice and not at start-up, so the first type and its
    // unit are set by hand, once form_ exists.
    chooseType(0);
}

bool bccjadd::load()
{
    Result<QSqlDatabase> library = db::open(libraryConnection_, state_.workDir + QStringLiteral("bccl.mdb"));
    // zqjjk.mdb is opened only when bccl.mdb was. Otherwise the first failure is carried over into
    // basePrice, so the single check below reports whichever database failed.
    Result<QSqlDatabase> basePrice = library.ok()
        ? db::open(basePriceConnection_, state_.workDir + QStringLiteral("zqjjk.mdb"))
        : Result<QSqlDatabase>(library.status());
    if (!basePrice.ok()) {
        showErrorMessage(prompter_, basePrice.status(), QStringLiteral("补充料机库或基价库打不开。"));
        return false;
    }
    library_ = *library;
    basePrice_ = *basePrice;
    listItems();
    // The caption shows the number the next item would get: with 4 items listed it ends in 5.
    setWindowTitle(kCaption + QStringLiteral("-序号：") + QString::number(itemCount_ + 1));
    adjustSize();
    formhelpers::centre(this);
    return true;
}

void bccjadd::listItems()
{
    Result<std::vector<supplib::ShipRow>> rows = supplib::ships(library_);
    if (!rows.ok()) {
        showErrorMessage(prompter_, rows.status(), QStringLiteral("补充料机库 bccl.mdb 读不出来。"));
        return;
    }
    // The sheet is emptied only after the read has succeeded; a failed read returns above and
    // leaves the old rows and itemCount_ as they were.
    sheet_->setRowCount(0);
    for (const supplib::ShipRow& r : *rows)
        suppdialogs::appendSheetRow(sheet_, {r.code, r.name, r.detail.toString(), r.unit, num::format(r.basePrice, 2)}, true);
    itemCount_ = int(rows->size());
}

void bccjadd::chooseType(int index)
{
    // Index 1 is the machinery type and any other index the ship type. Each choice overwrites the
    // unit box, including a unit the user has typed.
    form_->showType(index == 1 ? supplib::kMachineType : supplib::kShipType);
    form_->unit->setText(index == 1 ? QStringLiteral("台班") : QStringLiteral("艘班"));
}

bool bccjadd::eventFilter(QObject* watched, QEvent* event)
{
    // Normalising the code does not end the handling: the same event goes on to the Enter check
    // and, if not taken there, to QDialog.
    if (watched == form_->code)
        suppdialogs::normalizeOnLeave(form_->code, event, kPrefix);
    if (suppdialogs::moveOnEnter(watched, event, enterMovesTo_, form_->slotBoxes().first()))
        return true;
    return QDialog::eventFilter(watched, event);
}

void bccjadd::save()
{
    if (!suppdialogs::checkShipCodeAndName(prompter_, form_->code, form_->name))
        return;
    // The code is normalised again here because save() can run while the focus is still in the
    // code box, before the event filter has seen it leave.
    const QString code = supplib::normalizedCode(form_->code->text(), kPrefix);
    // The first-class box is put in front of the slot boxes, the same order as in bccjmod::save().
    // Keep the two lists alike, since both go with the result of supplib::refusedNumber.
    QList<QLineEdit*> numbers = form_->slotBoxes();
    numbers.prepend(form_->firstClass);
    if (!suppdialogs::acceptsNumbers(prompter_, supplib::refusedNumber(form_->entry(code)), numbers))
        return;
    if (prompter_.ask(QStringLiteral("是否保存数据？"), Prompter::Buttons::YesNo, Prompter::Answer::Yes)
        == Prompter::Answer::Yes) {
        Result<bool> exists = supplib::hasShip(library_, code);
        // A failed lookup leaves write false, so nothing is stored without knowing whether the
        // code is taken. An existing code needs a second Yes, with No as the default.
        bool write = exists.ok();
        if (!exists.ok()) {
            showErrorMessage(prompter_, exists.status());
        } else if (*exists) {
            prompter_.beep();
            write = prompter_.ask(QStringLiteral("料机编号已存在！是否替换？"), Prompter::Buttons::YesNo,
                                  Prompter::Answer::No)
                == Prompter::Answer::Yes;
        }
        if (write) {
            Status saved = supplib::saveShip(library_, basePrice_, form_->entry(code));
            if (!saved.ok()) {
                showErrorMessage(prompter_, saved, QStringLiteral("补充船机没有保存。"));
                // Returning here keeps everything typed, so the user can correct it and try again.
                return;
            }
        }
    }
    // This question also follows a No to saving or to replacing, so a dialog closed with accept()
    // does not prove that an item was written.
    if (prompter_.ask(QStringLiteral("是否继续添加补充船机？"), Prompter::Buttons::YesNo, Prompter::Answer::No)
        != Prompter::Answer::Yes) {
        accept();
        return;
    }
    // Reading the list again gives the right count for additions and replacements alike: from 4
    // items, a new code makes the caption 6, a replaced one leaves it at 5.
    listItems();
    // Type and unit are left as they are, ready for another item of the same type.
    for (QLineEdit* box : {form_->code, form_->name, form_->detail, form_->firstClass})
        box->clear();
    for (QLineEdit* box : form_->slotBoxes())
        box->clear();
    setWindowTitle(kCaption + QStringLiteral("-序号:") + QString::number(itemCount_ + 1));
    form_->code->setFocus(Qt::OtherFocusReason);
}
