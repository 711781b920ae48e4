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
    library_ = basePrice_ = QSqlDatabase();
    db::close(libraryConnection_);
    db::close(basePriceConnection_);
}

void bccjadd::buildControls()
{
    using formhelpers::box;
    setFont(songtiFont(10.5));
    type_ = new QComboBox(this);
    type_->setObjectName(QStringLiteral("Combo1"));
    type_->addItems({QStringLiteral("工程船舶"), QStringLiteral("工程机械")});
    connect(type_, &QComboBox::activated, this, &bccjadd::chooseType);
    code_ = box("Text1", this);
    name_ = box("Text2", this);
    detail_ = box("Text3", this);
    unit_ = box("Text4", this);
    formhelpers::limitWidth(name_, textlimits::kResourceName);
    formhelpers::limitWidth(unit_, textlimits::kUnit);
    formhelpers::limitWidth(detail_, textlimits::kResourceSpec);
    firstClass_ = box("Text5", this);
    shipFrame_ = suppdialogs::slotFrame(ship_, {{"Text6", "定  员(工日)："}, {"Text7", "柴  油(kg)："}, {"Text8", "淡  水(t)："}}, this);
    machineFrame_ = suppdialogs::slotFrame(machine_,
                              {{"Text11", "定  员(工日)："}, {"Text9", "汽  油(kg)："}, {"Text10", "柴  油(kg)："},
                               {"Text12", "  电(度)："}, {"Text13", "车船使用税(元)："}},
                              this);
    ok_ = new QPushButton(QStringLiteral("&O.确定"), this);
    ok_->setObjectName(QStringLiteral("Command2"));
    cancel_ = new QPushButton(QStringLiteral("&X.取消"), this);
    cancel_->setObjectName(QStringLiteral("Command3"));
    connect(ok_, &QPushButton::clicked, this, &bccjadd::save);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    sheet_ = suppdialogs::makeListSheet({QStringLiteral("编  号"), QStringLiteral("船  机  名  称"), QStringLiteral("规 格"),
                                QStringLiteral("单位"), QStringLiteral("单 价")},
                               this);

    // The electricity and machinery diesel boxes take any text; the others
    // keep to numbers.
    for (QLineEdit* filtered : {firstClass_, ship_[0], ship_[1], ship_[2], machine_[0], machine_[1], machine_[4]})
        suppdialogs::keepNumeric(filtered);
    enterMovesTo_ = {{code_, name_},        {name_, detail_},         {detail_, unit_},        {unit_, firstClass_},
                     {firstClass_, nullptr}, {ship_[0], ship_[1]},   {ship_[1], ship_[2]},  {ship_[2], ok_},
                     {machine_[0], machine_[1]}, {machine_[1], machine_[2]}, {machine_[2], machine_[3]},
                     {machine_[3], machine_[4]}, {machine_[4], ok_}};
    for (QObject* box : enterMovesTo_.keys())
        box->installEventFilter(this);

    auto* fields = new QGridLayout;
    int row = suppdialogs::addCaptionedFields(fields,
                                              {{"船机类型:", type_},
                                               {"船机编号：", code_},
                                               {"船机名称：", name_},
                                               {"船机规格：", detail_},
                                               {"船机单位：", unit_},
                                               {"一类费用（元）：", firstClass_}},
                                              this);
    fields->addWidget(shipFrame_, row, 0, 1, 2);
    fields->addWidget(machineFrame_, row++, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    fields->addLayout(buttons, row, 0, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sheet_, 1);
    layout->addLayout(fields);
    chooseType(0);
}

bool bccjadd::load()
{
    Result<QSqlDatabase> library = db::open(libraryConnection_, state_.workDir + QStringLiteral("bccl.mdb"));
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
    sheet_->setRowCount(0);
    for (const supplib::ShipRow& r : *rows)
        suppdialogs::appendSheetRow(sheet_, {r.code, r.name, r.detail.toString(), r.unit, num::format(r.basePrice, 2)}, true);
    itemCount_ = int(rows->size());
}

int bccjadd::type() const
{
    return type_->currentIndex() == 1 ? supplib::kMachineType : supplib::kShipType;
}

QList<QLineEdit*> bccjadd::slotBoxes() const
{
    if (type() == supplib::kMachineType)
        return {machine_[0], machine_[1], machine_[2], machine_[3], machine_[4]};
    return {ship_[0], ship_[1], ship_[2]};
}

void bccjadd::chooseType(int index)
{
    type_->setCurrentIndex(index);
    shipFrame_->setVisible(index != 1);
    machineFrame_->setVisible(index == 1);
    unit_->setText(index == 1 ? QStringLiteral("台班") : QStringLiteral("艘班"));
}

bool bccjadd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == code_)
        suppdialogs::normalizeOnLeave(code_, event, kPrefix);
    if (suppdialogs::moveOnEnter(watched, event, enterMovesTo_, slotBoxes().first()))
        return true;
    return QDialog::eventFilter(watched, event);
}

void bccjadd::save()
{
    if (!suppdialogs::checkShipCodeAndName(prompter_, code_, name_))
        return;
    const QString code = supplib::normalizedCode(code_->text(), kPrefix);
    if (prompter_.ask(QStringLiteral("是否保存数据？"), Prompter::Buttons::YesNo, Prompter::Answer::Yes)
        == Prompter::Answer::Yes) {
        Result<bool> exists = supplib::hasShip(library_, code);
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
            supplib::ShipEntry entry;
            entry.code = code;
            entry.name = name_->text();
            entry.detail = detail_->text();
            entry.unit = unit_->text();
            entry.type = type();
            entry.firstClassCost = num::val(firstClass_->text());
            const QList<QLineEdit*> boxes = slotBoxes();
            for (int i = 0; i < boxes.size(); ++i)
                entry.quantities[size_t(i)] = num::val(boxes.at(i)->text());
            Status saved = supplib::saveShip(library_, basePrice_, entry);
            if (!saved.ok()) {
                showErrorMessage(prompter_, saved, QStringLiteral("补充船机没有保存。"));
                return;
            }
        }
    }
    if (prompter_.ask(QStringLiteral("是否继续添加补充船机？"), Prompter::Buttons::YesNo, Prompter::Answer::No)
        != Prompter::Answer::Yes) {
        accept();
        return;
    }
    listItems();
    for (QLineEdit* box : {code_, name_, detail_, firstClass_})
        box->clear();
    for (QLineEdit* box : slotBoxes())
        box->clear();
    setWindowTitle(kCaption + QStringLiteral("-序号:") + QString::number(itemCount_ + 1));
    code_->setFocus(Qt::OtherFocusReason);
}
