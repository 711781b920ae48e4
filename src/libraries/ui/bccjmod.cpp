#include "libraries/ui/bccjmod.h"

#include "common/appstate.h"
#include "common/errorreport.h"
#include "common/numtext.h"
#include "common/prompter.h"
#include "common/textlimits.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "libraries/supplibrary.h"
#include "libraries/ui/librarydialog.h"
#include "libraries/ui/suppdialogs.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kPrefix = QStringLiteral("BJ");

QString entryText(int position, const QString& name)
{
    return QString::number(position) + QLatin1Char('.') + name;
}

} // namespace

bccjmod::bccjmod(AppState& state, Prompter& prompter, const QSqlDatabase& library, const QSqlDatabase& basePrice,
                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), state_(state),
      prompter_(prompter), library_(library), basePrice_(basePrice)
{
    librarydialog::setUp(this, "bccjmod", QStringLiteral("补充船机修改"));
    buildControls();
}

bccjmod::~bccjmod() = default;

void bccjmod::buildControls()
{
    using formhelpers::box;
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("TreeView1"));
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(false);
    connect(tree_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { choose(tree_->indexOfTopLevelItem(item)); });
    type_ = new QComboBox(this);
    type_->setObjectName(QStringLiteral("Combo1"));
    type_->addItems({QStringLiteral("工程船舶"), QStringLiteral("工程机械")});
    type_->setEnabled(false);
    code_ = box("Text1", this);
    name_ = box("Text2", this);
    detail_ = box("Text3", this);
    unit_ = box("Text4", this);
    formhelpers::limitWidth(name_, textlimits::kResourceName);
    formhelpers::limitWidth(unit_, textlimits::kUnit);
    formhelpers::limitWidth(detail_, textlimits::kResourceSpec);
    firstClass_ = box("Text5", this);
    shipFrame_ = suppdialogs::slotFrame(
        ship_, {{"Text6", "定  员（工日）："}, {"Text7", "柴油(kg):"}, {"Text8", "淡  水(t)："}}, this);
    machineFrame_ = suppdialogs::slotFrame(machine_,
                                           {{"Text11", "定  员（工日）："},
                                            {"Text9", "汽  油(kg)："},
                                            {"Text10", "柴  油(kg)："},
                                            {"Text12", "  电(度)："},
                                            {"Text13", "车船使用税(元)："}},
                                           this);
    for (QLineEdit* filtered : {firstClass_, ship_[0], ship_[1], ship_[2], machine_[0], machine_[1], machine_[2],
                                machine_[3], machine_[4]})
        suppdialogs::keepNumeric(filtered);
    price_ = formhelpers::label("Label16", QString(), this);
    QPalette blue = price_->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    price_->setPalette(blue);
    save_ = formhelpers::enterButton("Command2", QStringLiteral("&S.保存"), this);
    auto* back = formhelpers::button("Command3", QStringLiteral("&F.返回"), this);
    connect(save_, &QPushButton::clicked, this, &bccjmod::save);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);

    enterMovesTo_ = {{code_, name_},           {name_, detail_},           {detail_, unit_},
                     {unit_, firstClass_},     {firstClass_, nullptr},     {ship_[0], ship_[1]},
                     {ship_[1], ship_[2]},     {ship_[2], save_},          {machine_[0], machine_[1]},
                     {machine_[1], machine_[2]}, {machine_[2], machine_[3]}, {machine_[3], machine_[4]},
                     {machine_[4], save_}};
    for (QObject* watched : enterMovesTo_.keys())
        watched->installEventFilter(this);

    auto* fields = new QGridLayout;
    int row = suppdialogs::addCaptionedFields(fields,
                                              {{"船机类型:", type_},
                                               {"船机编号：", code_},
                                               {"船机名称：", name_},
                                               {"船机规格：", detail_},
                                               {"船机单位：", unit_},
                                               {"一类费用(元)：", firstClass_}},
                                              this);
    fields->addWidget(shipFrame_, row, 0, 1, 2);
    fields->addWidget(machineFrame_, row++, 0, 1, 2);
    fields->addWidget(formhelpers::label("Label15", QStringLiteral("船机基价（元）："), this), row, 0, Qt::AlignRight);
    fields->addWidget(price_, row++, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save_);
    buttons->addWidget(back);
    fields->addLayout(buttons, row, 0, 1, 2);
    fields->setRowStretch(row + 1, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(tree_, 1);
    layout->addLayout(fields, 1);
    showType(supplib::kShipType);
}

bool bccjmod::load()
{
    Result<std::vector<supplib::ItemName>> items =
        supplib::itemNames(library_, supplib::SuppKind::Ships, supplib::ItemListing{.kindLettersOnly = false});
    if (!items.ok()) {
        showErrorMessage(prompter_, items.status(), QStringLiteral("补充料机库 bccl.mdb 读不出来。"));
        return false;
    }
    if (items->empty()) {
        prompter_.message(QStringLiteral("工作目录中没有补充船机！"));
        return false;
    }
    for (const supplib::ItemName& item : *items) {
        codes_.append(item.code);
        auto* entry = new QTreeWidgetItem(tree_, {entryText(int(codes_.size()), item.name)});
        entry->setData(0, Qt::UserRole, QStringLiteral("a") + QString::number(codes_.size()));
    }
    loaded_ = true;
    resize(twipsToPixels(8400), sizeHint().height());
    formhelpers::centre(this);
    return true;
}

int bccjmod::type() const
{
    return type_->currentIndex() == 1 ? supplib::kMachineType : supplib::kShipType;
}

void bccjmod::showType(int type)
{
    type_->setCurrentIndex(type == supplib::kMachineType ? 1 : 0);
    shipFrame_->setVisible(type != supplib::kMachineType);
    machineFrame_->setVisible(type == supplib::kMachineType);
}

QList<QLineEdit*> bccjmod::slotBoxes() const
{
    if (type() == supplib::kMachineType)
        return {machine_[0], machine_[1], machine_[2], machine_[3], machine_[4]};
    return {ship_[0], ship_[1], ship_[2]};
}

void bccjmod::choose(int row)
{
    if (row < 0 || row >= codes_.size())
        return;
    Result<std::optional<supplib::ShipRecord>> found = supplib::ship(library_, codes_.at(row));
    if (!found.ok()) {
        showErrorMessage(prompter_, found.status(), QStringLiteral("补充船机读不出来。"));
        return;
    }
    if (!*found) {
        prompter_.message(QStringLiteral("该补充船机已不在补充料机库中（可能已被删除）。"));
        return;
    }
    const supplib::ShipRecord& s = **found;
    showType(s.type);
    price_->setText(num::format(s.basePrice, 2));
    code_->setText(s.code);
    name_->setText(s.name);
    detail_->setText(s.detail.toString());
    unit_->setText(s.unit);
    firstClass_->setText(num::generalText(s.firstClassCost));
    const QList<QLineEdit*> boxes = slotBoxes();
    for (int i = 0; i < boxes.size(); ++i)
        boxes.at(i)->setText(num::generalText(s.quantities[size_t(i)]));
    current_ = s.code;
}

bool bccjmod::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == code_)
        suppdialogs::normalizeOnLeave(code_, event, kPrefix);
    if (suppdialogs::moveOnEnter(watched, event, enterMovesTo_, slotBoxes().first()))
        return true;
    return QDialog::eventFilter(watched, event);
}

void bccjmod::save()
{
    if (!suppdialogs::checkShipCodeAndName(prompter_, code_, name_))
        return;
    const QString code = supplib::normalizedCode(code_->text(), kPrefix);
    const int row = codes_.indexOf(current_);
    if (current_.isEmpty() || row < 0) {
        prompter_.message(QStringLiteral("请先在左边的列表中选择要修改的补充船机！"));
        return;
    }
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
    QList<QLineEdit*> numbers = boxes;
    numbers.prepend(firstClass_);
    for (QLineEdit* box : numbers) {
        if (!num::fitsCents(num::val(box->text()))) {
            prompter_.message(num::outOfRangeText(QStringLiteral("数值")));
            box->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    if (prompter_.ask(QStringLiteral("是否保存数据？"), Prompter::Buttons::YesNo, Prompter::Answer::Yes)
        != Prompter::Answer::Yes)
        return;
    Result<double> price = supplib::changeShip(library_, basePrice_, current_, entry);
    if (!price.ok()) {
        showErrorMessage(prompter_, price.status(), QStringLiteral("补充船机没有保存。"));
        return;
    }
    price_->setText(num::format(*price, 2));
    codes_[row] = code;
    current_ = code;
    tree_->topLevelItem(row)->setText(0, entryText(row + 1, num::cutToWidth(entry.name.trimmed(), textlimits::kResourceName)));
}
