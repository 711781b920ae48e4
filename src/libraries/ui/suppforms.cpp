#include "libraries/ui/suppforms.h"

#include "common/numtext.h"
#include "common/textlimits.h"
#include "common/ui/formhelpers.h"
#include "common/ui/numberbox.h"
#include "libraries/supplibrary.h"
#include "libraries/ui/suppdialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>

namespace suppforms {

namespace {

// A number box's number as typed (an empty box is 0); 0 for a text that is
// none, which readsNumbers() refuses before anything is stored.
double typedNumber(const QLineEdit* box)
{
    return num::readTyped(box->text(), num::Field::signedAmount(QString()).orEmpty(0)).value.value_or(0);
}

// A price box's number: the stored price while the box holds the text it
// was shown with, else the number as typed (0 for a text that is none, which
// acceptsPrices() refuses before anything is stored).
double keptNumber(const QLineEdit* box, const QString& shownText, double stored)
{
    return num::readKept(box->text(), shownText, stored, num::Field::signedAmount(QString()).orEmpty(0))
        .value.value_or(0);
}

// Every number box of a form read by its field before the form's own checks:
// a price, cost or quantity of 0 or more as typed, an empty box being 0.
bool readsNumbers(Prompter& prompter, const std::vector<std::pair<QLineEdit*, QString>>& boxes)
{
    for (const auto& [box, what] : boxes) {
        if (!numberbox::read(prompter, box, num::Field::amount(what).orEmpty(0)))
            return false;
    }
    return true;
}

void limitTextBoxes(QLineEdit* name, QLineEdit* unit, QLineEdit* detail)
{
    formhelpers::limitWidth(name, textlimits::kResourceName);
    formhelpers::limitWidth(unit, textlimits::kUnit);
    formhelpers::limitWidth(detail, textlimits::kResourceSpec);
}

} // namespace

MaterialForm::MaterialForm(Mode formMode, QWidget* parent) : mode(formMode)
{
    using formhelpers::box;
    code = box(mode == Mode::Add ? "Text7" : "Text8", parent);
    name = box("Text1", parent);
    unit = box("Text2", parent);
    detail = box("Text3", parent);
    limitTextBoxes(name, unit, detail);
    basePrice = box("Text4", parent);
    marketPrice = box("Text5", parent);
    if (mode == Mode::Change) {
        comparisonPrice = box("Text6", parent);
        comparisonPrice->setEnabled(false);
        comparisonPrice->setToolTip(QStringLiteral("补充材料的比选价在各单价文件中维护"));
    }
    mainMaterial = formhelpers::named<QCheckBox>("Check1", QStringLiteral("主材"), parent);
    classes = new QComboBox(parent);
    classes->setObjectName(QStringLiteral("Combo1"));
    for (const supplib::MainMaterialClass& c : supplib::mainMaterialClasses())
        classes->addItem(QString::fromUtf8(c.name), c.number);
    classes->hide();
    QObject::connect(mainMaterial, &QCheckBox::toggled, classes, &QWidget::setVisible);
}

int MaterialForm::layOut(QGridLayout* grid, QWidget* parent) const
{
    std::vector<std::pair<const char*, QWidget*>> rows = {{"编号:", code},          {"名称：", name},
                                                          {"单位：", unit},         {"规格：", detail},
                                                          {"基价：", basePrice},    {"市场价：", marketPrice}};
    if (comparisonPrice)
        rows.emplace_back("比选价：", comparisonPrice);
    int row = suppdialogs::addCaptionedFields(grid, rows, parent);
    grid->addWidget(mainMaterial, row, 0, mode == Mode::Change ? Qt::AlignRight : Qt::Alignment());
    grid->addWidget(classes, row++, 1);
    return row;
}

QHash<QObject*, QWidget*> MaterialForm::enterChain() const
{
    return {{code, name},           {name, unit},       {unit, detail},
            {detail, basePrice},    {basePrice, marketPrice}, {marketPrice, mainMaterial}};
}

supplib::MaterialEntry MaterialForm::entry(const QString& itemCode) const
{
    supplib::MaterialEntry e;
    e.code = itemCode;
    e.name = name->text();
    e.unit = unit->text();
    e.detail = detail->text();
    e.basePrice = keptNumber(basePrice, shownBase, storedBase);
    e.marketPrice = keptNumber(marketPrice, shownMarket, storedMarket);
    if (mainMaterial->isChecked())
        e.mainClass = classes->currentData().toInt();
    return e;
}

bool MaterialForm::acceptsPrices(Prompter& prompter) const
{
    // Read as amounts, the prices are what the library takes (0 or more, to
    // the cent), so the library's own refusal never comes up here.
    return numberbox::readKept(prompter, basePrice, shownBase, storedBase,
                               num::Field::amount(QStringLiteral("基价")).orEmpty(0))
        && numberbox::readKept(prompter, marketPrice, shownMarket, storedMarket,
                               num::Field::amount(QStringLiteral("市场价")).orEmpty(0));
}

void MaterialForm::fill(const supplib::MaterialRecord& m)
{
    code->setText(m.code);
    name->setText(m.name);
    unit->setText(m.unit);
    detail->setText(m.detail.toString());
    basePrice->setText(num::format(m.basePrice, 2));
    marketPrice->setText(num::format(m.marketPrice, 2));
    shownBase = basePrice->text();
    shownMarket = marketPrice->text();
    storedBase = m.basePrice;
    storedMarket = m.marketPrice;
    mainMaterial->setChecked(m.isMainMaterial());
    // The class of the material's composition row; without one (or with a
    // number no class has) the list shows none, and saving asks for one.
    classes->setCurrentIndex(m.mainClass ? classes->findData(*m.mainClass) : -1);
}

ShipForm::ShipForm(Mode formMode, QWidget* parent) : mode(formMode)
{
    using formhelpers::box;
    const bool adding = mode == Mode::Add;
    typeBox = new QComboBox(parent);
    typeBox->setObjectName(QStringLiteral("Combo1"));
    typeBox->addItems({QStringLiteral("工程船舶"), QStringLiteral("工程机械")});
    typeBox->setEnabled(adding); // a stored item keeps its type
    code = box("Text1", parent);
    name = box("Text2", parent);
    detail = box("Text3", parent);
    unit = box("Text4", parent);
    limitTextBoxes(name, unit, detail);
    firstClass = box("Text5", parent);
    // The change dialog's captions stand as its users know them.
    const char* crew = adding ? "定  员(工日)：" : "定  员（工日）：";
    shipFrame = suppdialogs::slotFrame(
        ship, {{"Text6", crew}, {"Text7", adding ? "柴  油(kg)：" : "柴油(kg):"}, {"Text8", "淡  水(t)："}}, parent);
    machineFrame = suppdialogs::slotFrame(machine,
                                          {{"Text11", crew},
                                           {"Text9", "汽  油(kg)："},
                                           {"Text10", "柴  油(kg)："},
                                           {"Text12", "  电(度)："},
                                           {"Text13", "车船使用税(元)："}},
                                          parent);
}

int ShipForm::layOut(QGridLayout* grid, QWidget* parent) const
{
    int row = suppdialogs::addCaptionedFields(
        grid,
        {{"船机类型:", typeBox},
         {"船机编号：", code},
         {"船机名称：", name},
         {"船机规格：", detail},
         {"船机单位：", unit},
         {mode == Mode::Add ? "一类费用（元）：" : "一类费用(元)：", firstClass}},
        parent);
    grid->addWidget(shipFrame, row, 0, 1, 2);
    grid->addWidget(machineFrame, row++, 0, 1, 2);
    return row;
}

QHash<QObject*, QWidget*> ShipForm::enterChain(QWidget* save) const
{
    return {{code, name},             {name, detail},             {detail, unit},          {unit, firstClass},
            {firstClass, nullptr},    {ship[0], ship[1]},         {ship[1], ship[2]},      {ship[2], save},
            {machine[0], machine[1]}, {machine[1], machine[2]},   {machine[2], machine[3]}, {machine[3], machine[4]},
            {machine[4], save}};
}

int ShipForm::type() const
{
    return typeBox->currentIndex() == 1 ? supplib::kMachineType : supplib::kShipType;
}

void ShipForm::showType(int itemType)
{
    const bool machinery = itemType == supplib::kMachineType;
    typeBox->setCurrentIndex(machinery ? 1 : 0);
    shipFrame->setVisible(!machinery);
    machineFrame->setVisible(machinery);
}

QList<QLineEdit*> ShipForm::slotBoxes() const
{
    if (type() == supplib::kMachineType)
        return {machine[0], machine[1], machine[2], machine[3], machine[4]};
    return {ship[0], ship[1], ship[2]};
}

supplib::ShipEntry ShipForm::entry(const QString& itemCode) const
{
    supplib::ShipEntry e;
    e.code = itemCode;
    e.name = name->text();
    e.detail = detail->text();
    e.unit = unit->text();
    e.type = type();
    e.firstClassCost = typedNumber(firstClass);
    const QList<QLineEdit*> boxes = slotBoxes();
    for (int i = 0; i < boxes.size(); ++i)
        e.quantities[size_t(i)] = typedNumber(boxes.at(i));
    return e;
}

bool ShipForm::acceptsNumbers(Prompter& prompter) const
{
    // Read as amounts, the numbers are what the library takes (to the cent),
    // so the library's own refusal never comes up here.
    std::vector<std::pair<QLineEdit*, QString>> named{{firstClass, QStringLiteral("一类费用")}};
    const QList<QLineEdit*> boxes = slotBoxes();
    for (int i = 0; i < boxes.size(); ++i)
        named.emplace_back(boxes.at(i), QString::fromUtf8(supplib::slotCaption(type(), i)));
    return readsNumbers(prompter, named);
}

void ShipForm::fill(const supplib::ShipRecord& s)
{
    showType(s.type);
    code->setText(s.code);
    name->setText(s.name);
    detail->setText(s.detail.toString());
    unit->setText(s.unit);
    firstClass->setText(num::generalText(s.firstClassCost));
    const QList<QLineEdit*> boxes = slotBoxes();
    for (int i = 0; i < boxes.size(); ++i)
        boxes.at(i)->setText(num::generalText(s.quantities[size_t(i)]));
}

} // namespace suppforms
