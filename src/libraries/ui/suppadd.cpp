/*
 * Runs one add dialog for two kinds of item, materials or ships and machines, with kind_ deciding
 * the form, files, texts and flow. load() opens the databases and lists what is there; it has to
 * succeed before save() is used. save() checks the boxes through checkedCode(), asks, stores
 * through write() and then either closes or lets startNext() empty the boxes for another item. The
 * two kinds part ways on refusals: a material's "No" tends to end the save, while a ship goes on
 * to the question whether to add more.
 */
#include "libraries/ui/suppadd.h"

#include "common/appsettings.h"
#include "common/database.h"
#include "common/errorreport.h"
#include "common/numtext.h"
#include "common/prompter.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "libraries/selfquotastore.h"
#include "libraries/ui/suppdialogs.h"
#include "libraries/ui/suppforms.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QUuid>

namespace {

// Qt keeps database connections in one program-wide table by name, and opening a second one under
// the same name replaces the first. The UUID lets several dialogs be open without disturbing each
// other.
QString uniqueConnection(const char* stem)
{
    return QString::fromLatin1(stem) + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

// materials() reads kind_ while the connection names are being initialised, so kind_ must stay
// declared ahead of them in the class. Materials need no base-price file; their
// basePriceConnection_ stays empty, which the destructor tests.
SuppAdd::SuppAdd(supplib::SuppKind kind, AppSettings& state, Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), kind_(kind), state_(state),
      prompter_(prompter), libraryConnection_(uniqueConnection(materials() ? "SuppAdd-" : "ShipAdd-")),
      basePriceConnection_(materials() ? QString() : uniqueConnection("ShipAddBase-"))
{
    setObjectName(materials() ? QStringLiteral("bcclAdd") : QStringLiteral("bccjadd"));
    setWindowTitle(caption());
    setModal(true);
    buildControls();
}

bcclAdd::bcclAdd(AppSettings& state, Prompter& prompter, QWidget* parent)
    : SuppAdd(supplib::SuppKind::Materials, state, prompter, parent)
{
}

bccjadd::bccjadd(AppSettings& state, Prompter& prompter, QWidget* parent)
    : SuppAdd(supplib::SuppKind::Ships, state, prompter, parent)
{
}

// The handles are dropped first because Qt expects no QSqlDatabase to refer to a connection when
// it is removed.
SuppAdd::~SuppAdd()
{
    library_ = basePrice_ = QSqlDatabase();
    db::close(libraryConnection_);
    if (!basePriceConnection_.isEmpty())
        db::close(basePriceConnection_);
}

QString SuppAdd::caption() const
{
    return materials() ? QStringLiteral("添加补充材料") : QStringLiteral("补充船机添加");
}

// Just the form of the dialog's own kind is built; the other pointer stays null, so access to a
// form has to go by materials().
QLineEdit* SuppAdd::codeBox() const
{
    return materials() ? material_->code : ship_->code;
}

void SuppAdd::buildControls()
{
    setFont(songtiFont(10.5));
    if (materials()) {
        material_ = std::make_unique<suppforms::MaterialForm>(suppforms::Mode::Add, this);
    } else {
        ship_ = std::make_unique<suppforms::ShipForm>(suppforms::Mode::Add, this);
        // activated comes from a choice by the user and not from code, so the opening type is set
        // by the explicit chooseType(0) at the end of this method.
        connect(ship_->typeBox, &QComboBox::activated, this, &SuppAdd::chooseType);
    }
    ok_ = new QPushButton(QStringLiteral("&O.确定"), this);
    ok_->setObjectName(materials() ? QStringLiteral("Command1") : QStringLiteral("Command2"));
    cancel_ = new QPushButton(QStringLiteral("&X.取消"), this);
    cancel_->setObjectName(materials() ? QStringLiteral("Command2") : QStringLiteral("Command3"));
    connect(ok_, &QPushButton::clicked, this, &SuppAdd::save);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    sheet_ = suppdialogs::makeListSheet(
        materials() ? QStringList{QStringLiteral("编号"), QStringLiteral("名称"), QStringLiteral("规格"),
                                  QStringLiteral("单位")}
                    : QStringList{QStringLiteral("编  号"), QStringLiteral("船  机  名  称"), QStringLiteral("规 格"),
                                  QStringLiteral("单位"), QStringLiteral("单 价")},
        this);

    if (materials()) {
        enterMovesTo_ = material_->enterChain();
        // No fixed target is entered for the main-material box, because it depends on the tick at
        // the moment Enter is pressed: eventFilter() offers the class list when ticked and the OK
        // button when not.
        enterMovesTo_.insert(material_->mainMaterial, nullptr);
        enterMovesTo_.insert(material_->classes, ok_);
    } else {
        enterMovesTo_ = ship_->enterChain(ok_);
    }
    // The keys of the chain are the watched boxes. A box left out of it would get no Enter move,
    // and the code box would also lose its tidying in eventFilter().
    for (QObject* box : enterMovesTo_.keys())
        box->installEventFilter(this);

    auto* fields = new QGridLayout;
    // layOut() gives back the next free grid row, which the buttons take; for materials the row
    // after them stretches and keeps the fields at the top.
    int row = materials() ? material_->layOut(fields, this) : ship_->layOut(fields, this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    fields->addLayout(buttons, row, 0, 1, 2);
    // The materials stand beside the boxes, the ships and machines above them.
    if (materials())
        fields->setRowStretch(row + 1, 1);
    auto* layout = new QBoxLayout(materials() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    layout->addWidget(sheet_, 1);
    layout->addLayout(fields);
    if (!materials())
        chooseType(0);
}

// `next` is the count of items plus one: with 12 items listed the caption ends in 13.
void SuppAdd::setCaptionNumber(int next, bool opening)
{
    // The caption written after a save has a plain colon.
    setWindowTitle(caption() + (opening ? QStringLiteral("-序号：") : QStringLiteral("-序号:")) + QString::number(next));
}

// The order matters for materials: market prices are recovered before the library is opened here.
// False means the dialog should not be shown; the connections opened so far are closed by the
// destructor.
bool SuppAdd::load()
{
    if (materials())
        suppdialogs::recoverMarketPrices(prompter_, state_.workDir);
    Result<QSqlDatabase> library = db::open(libraryConnection_, state_.workDir + QStringLiteral("bccl.mdb"));
    if (materials() && !library.ok()) {
        showErrorMessage(prompter_, library.status(), QStringLiteral("补充料机库 bccl.mdb 打不开。"));
        return false;
    }
    if (!materials()) {
        // For ships a library that failed to open passes its status on to basePrice, so one test
        // and one message serve both files.
        Result<QSqlDatabase> basePrice = library.ok()
            ? db::open(basePriceConnection_, state_.workDir + QStringLiteral("zqjjk.mdb"))
            : Result<QSqlDatabase>(library.status());
        if (!basePrice.ok()) {
            showErrorMessage(prompter_, basePrice.status(), QStringLiteral("补充料机库或基价库打不开。"));
            return false;
        }
        basePrice_ = *basePrice;
    }
    // The library is known to be open here: materials returned above on failure, and for ships the
    // failure came through basePrice.
    library_ = *library;
    // A ship list that cannot be read leaves the dialog open, empty.
    const std::optional<int> listed = listItems();
    if (!listed && materials())
        return false;
    itemCount_ = listed.value_or(0);
    setCaptionNumber(itemCount_ + 1, true);
    adjustSize();
    formhelpers::centre(this);
    return true;
}

// Rows are gathered in `cells` before the sheet is touched, so a failed read leaves the old list
// standing. Ships get a fifth cell, the base price with two decimals.
std::optional<int> SuppAdd::listItems()
{
    std::vector<QStringList> cells;
    Status read = Status::success();
    if (materials()) {
        Result<std::vector<supplib::MaterialRow>> rows = supplib::materials(library_);
        read = rows.status();
        if (rows.ok())
            for (const supplib::MaterialRow& r : *rows)
                cells.push_back({r.code, r.name, r.detail.toString(), r.unit});
    } else {
        Result<std::vector<supplib::ShipRow>> rows = supplib::ships(library_);
        read = rows.status();
        if (rows.ok())
            for (const supplib::ShipRow& r : *rows)
                cells.push_back({r.code, r.name, r.detail.toString(), r.unit, num::format(r.basePrice, 2)});
    }
    if (!read.ok()) {
        showErrorMessage(prompter_, read, QStringLiteral("补充料机库 bccl.mdb 读不出来。"));
        return std::nullopt;
    }
    sheet_->setRowCount(0);
    for (const QStringList& row : cells)
        suppdialogs::appendSheetRow(sheet_, row, !materials());
    return int(cells.size());
}

// Index 1 is the machine type and any other index the ship type. The unit box is overwritten with
// the type's unit, so a unit typed earlier is lost when a type is chosen.
void SuppAdd::chooseType(int index)
{
    ship_->showType(index == 1 ? supplib::kMachineType : supplib::kShipType);
    ship_->unit->setText(index == 1 ? QStringLiteral("台班") : QStringLiteral("艘班"));
}

bool SuppAdd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == codeBox()) {
        suppdialogs::normalizeOnLeave(codeBox(), event, supplib::prefixOf(kind_));
        // Selection is put off until the focus event is over, as a mouse click that brings the
        // focus would otherwise place the cursor and drop it.
        if (materials() && event->type() == QEvent::FocusIn)
            formhelpers::selectAllLater(codeBox());
    }
    // Worked out at each event, since the tick may have changed since the last one.
    QWidget* next = !materials() ? static_cast<QWidget*>(ship_->slotBoxes().first())
        : material_->mainMaterial->isChecked() ? static_cast<QWidget*>(material_->classes)
                                               : ok_;
    if (suppdialogs::moveOnEnter(watched, event, enterMovesTo_, next))
        return true;
    return QDialog::eventFilter(watched, event);
}

// The checks run one after the other and the first failure ends them, so the user gets one message
// at a time. The code returned is the normalised one, which may differ from the text in the box.
std::optional<QString> SuppAdd::checkedCode()
{
    const QString prefix = supplib::prefixOf(kind_);
    if (!materials()) {
        if (!suppdialogs::checkShipCodeAndName(prompter_, ship_->code, ship_->name))
            return std::nullopt;
        const QString code = supplib::normalizedCode(ship_->code->text(), prefix);
        if (!ship_->acceptsNumbers(prompter_))
            return std::nullopt;
        return code;
    }
    if (!suppdialogs::checkNameAndUnit(prompter_, material_->name, material_->unit))
        return std::nullopt;
    // A code must name the item after its two letters: the library's key.
    const QString code = supplib::normalizedCode(material_->code->text(), prefix);
    if (!supplib::namesAnItem(code)) {
        prompter_.message(QStringLiteral("请输入编号！"));
        material_->code->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    if (!material_->acceptsPrices(prompter_))
        return std::nullopt;
    return code;
}

// Three answers are possible to the save question: Esc returns to the boxes, Yes writes, and No
// closes for materials but leads a ship to the question below. When staysOpen_ is set that
// question is still asked, but the answer no longer matters: the dialog goes on to the next item.
void SuppAdd::save()
{
    const std::optional<QString> code = checkedCode();
    if (!code)
        return;
    // Stays false unless write() finds the code in the library; startNext() uses it to decide
    // whether a material needs a new row.
    bool existed = false;
    const Prompter::Answer answer =
        prompter_.ask(QStringLiteral("是否保存数据？"), Prompter::Buttons::LeaveYesNo, Prompter::Answer::Yes);
    if (answer == Prompter::Answer::Cancel)
        return; // Esc: the dialog stays with what was typed
    if (answer == Prompter::Answer::Yes) {
        if (!write(*code, existed))
            return;
    } else if (materials()) {
        // A material not saved ends the dialog; for a ship the user is asked
        // whether to go on.
        if (!staysOpen_)
            reject();
        return;
    }
    if (prompter_.ask(materials() ? QStringLiteral("是否继续？") : QStringLiteral("是否继续添加补充船机？"),
                      Prompter::Buttons::YesNo, Prompter::Answer::No)
            != Prompter::Answer::Yes
        && !staysOpen_) {
        accept();
        return;
    }
    startNext(*code, existed);
}

// The result says whether save() goes on, not whether something was stored: a ship whose
// replacement is declined returns true with the library unchanged.
bool SuppAdd::write(const QString& code, bool& existed)
{
    Result<bool> exists = materials() ? supplib::hasMaterial(library_, code) : supplib::hasShip(library_, code);
    // A material that cannot be checked or is not to be replaced ends the
    // save; a ship goes on to the question whether to add more.
    if (!exists.ok()) {
        showErrorMessage(prompter_, exists.status(), materials() ? QStringLiteral("程序处理出错！") : QString());
        return !materials();
    }
    existed = *exists;
    if (existed) {
        prompter_.beep();
        // A replaced item keeps its code: whatever still names it reads the new one.
        const QString named = selfquota::stillNamedText(state_.workDir, code);
        const QString question = named.isEmpty()
                                     ? QStringLiteral("料机编号已存在！是否替换？")
                                     : QStringLiteral("料机编号已存在！") + named
                                           + QStringLiteral("替换后这些定额将使用新的料机。是否替换？");
        // No is the default answer, so a hasty Enter does not overwrite the stored item.
        if (prompter_.ask(question, Prompter::Buttons::YesNo, Prompter::Answer::No) != Prompter::Answer::Yes)
            return !materials();
    }
    Status saved = materials() ? supplib::saveMaterial(library_, state_.workDir, material_->entry(code))
                               : supplib::saveShip(library_, basePrice_, ship_->entry(code));
    // A failed write ends the save for both kinds, leaving the dialog open with the boxes filled.
    if (!saved.ok()) {
        showErrorMessage(prompter_, saved,
                         materials() ? QStringLiteral("程序处理出错！补充材料没有保存。") : QStringLiteral("补充船机没有保存。"));
        return false;
    }
    return true;
}

void SuppAdd::startNext(const QString& code, bool existed)
{
    if (!materials()) {
        // Ships are listed afresh after each round; if that read fails the previous count stays in
        // use for the caption.
        if (const std::optional<int> listed = listItems())
            itemCount_ = *listed;
        // Type and unit are not emptied, since they go together and usually serve the next item
        // too.
        for (QLineEdit* box : {ship_->code, ship_->name, ship_->detail, ship_->firstClass})
            box->clear();
        for (QLineEdit* box : ship_->slotBoxes())
            box->clear();
        setCaptionNumber(itemCount_ + 1, false);
        return;
    }
    // The new material is added at the end of the list; the count is the
    // library's.
    Result<std::vector<supplib::MaterialRow>> rows = supplib::materials(library_);
    // Read after the save, so a new material is already counted. Should the read fail, the sheet
    // gives the number: 7 rows listed plus the one just saved make 8, and the caption shows 9.
    const int count = rows.ok() ? int(rows->size()) : sheet_->rowCount() + 1;
    if (!existed) {
        // The entry is taken from the boxes, so this has to come before they are emptied below.
        const supplib::MaterialEntry entry = material_->entry(code);
        suppdialogs::appendSheetRow(sheet_, {code, entry.name, entry.detail, entry.unit});
    }
    // The main-material tick and the class are not reset here and carry over to the next material.
    for (QLineEdit* box : {material_->name, material_->unit, material_->detail, material_->basePrice,
                           material_->marketPrice, material_->code})
        box->clear();
    setCaptionNumber(count + 1, false);
    material_->code->setFocus(Qt::OtherFocusReason);
}
