#include "adjust/ui/concretewindows.h"

#include "adjust/concretedialogs.h"
#include "common/numtext.h"
#include "common/openproject.h"
#include "estimate/mixexpansion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace adjust::ui {

namespace {

const QString kChooseConcrete = QStringLiteral("选择混凝土");
const QString kChooseUnderwater = QStringLiteral("选择水下混凝土");
const QString kPrestressedContent = QStringLiteral("预应力钢筋含量（kg/10方砼）");
const QString kPlainContent = QStringLiteral("非预应力钢筋含量（kg/10方砼）");
const QString kRebarOptions = QStringLiteral("钢筋加工选项");
// Shared by the dialogs with a single rebar content box, whether its unit is t or kg; the unit is
// only a label beside the box.
const num::Field kContentField = num::Field::amount(QStringLiteral("钢筋含量")).orEmpty(0);

} // namespace

// block_ is built in the initializer list because the layout below takes its widgets. grid_ is set
// here, before a subclass constructor body runs, so subclasses can fill it at once.
ConcreteWindow::ConcreteWindow(const QString& name, const entry::EntryContext& context, QWidget* parent,
                               std::vector<ConcreteFamily> families, const QString& caption)
    : CoefficientWindow(name, context, parent), block_(this, context, std::move(families), caption)
{
    auto* lists = new QHBoxLayout;
    lists->addWidget(block_.families);
    lists->addWidget(block_.grades);
    grid_ = new QGridLayout;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(block_.label);
    layout->addLayout(lists);
    layout->addLayout(grid_);
}

// Column 2 takes the spare width, which pushes the button in column 3 to the right edge. Call it
// once, with the last row used.
void ConcreteWindow::placeButton(int row)
{
    grid_->addWidget(okButton(), row, 3, Qt::AlignRight | Qt::AlignBottom);
    grid_->setColumnStretch(2, 1);
}

// Fills row 0 and places the button there too, so a caller that uses this row does not call
// placeButton() itself.
QLineEdit* ConcreteWindow::contentRow(const QString& unit)
{
    QLineEdit* box = numberBox("Text1", QStringLiteral("0"), kContentField);
    enterMovesTo(box, okButton());
    grid_->addWidget(label("Label2", QStringLiteral("输入钢筋含量：")), 0, 0);
    grid_->addWidget(box, 0, 1);
    grid_->addWidget(label("Label3", unit), 0, 2);
    placeButton(0);
    return box;
}

Status ConcreteWindow::openOnLine2()
{
    clearForcedBrackets(buffer());
    return block_.preselect(buffer().code(2));
}

// rule_ is assigned only on success; after a failure it keeps its default value, and the status
// must stop the dialog from opening.
Status ConcreteWindow::readRule()
{
    Result<rebar::RebarRule> rule = rebar::requireRebarRule(book(), buffer().curQuotaNo);
    if (!rule.ok())
        return rule.status();
    rule_ = *rule;
    return Status::success();
}

Status ConcreteWindow::checkResult(const entry::EntryBuffer& copy) const
{
    const ConcreteSelection chosen = block_.selection();
    const QString code = copy.code(2);
    return entry::RequireConcreteMix(context_.sources.mixLib, code,
                                     QStringLiteral("请选择其他标号，或先在配合比库中补充该配合比。"),
                                     code == chosen.code ? chosen.gradeText : QString());
}

xsxz203::xsxz203(const entry::EntryContext& context, QWidget* parent)
    : ConcreteWindow(QStringLiteral("xsxz203"), context, parent, concreteFamilies(), kChooseConcrete)
{
    placeButton(0);
}

// Only quota 2495 starts on a fixed mix. Any other quota opens without a preselection and without
// an error. The mix codes here pad their numbers with blanks, as in "26-  5- 7" beside "26-
// 1-13".
Status xsxz203::prepare()
{
    return buffer().curQuotaNo == 2495 ? block_.preselect(QStringLiteral("26-  5- 7")) : Status::success();
}

Status xsxz203::applyRule(entry::EntryBuffer& copy)
{
    return applyXsxz203(copy, block_.selection());
}

xsxz204::xsxz204(const entry::EntryContext& context, QWidget* parent)
    : ConcreteWindow(QStringLiteral("xsxz204"), context, parent, underwaterFamilies(), kChooseUnderwater)
{
    text1_ = contentRow(QStringLiteral("吨"));
}

Status xsxz204::prepare()
{
    return block_.preselect(QStringLiteral("26-  9- 7"));
}

Status xsxz204::applyRule(entry::EntryBuffer& copy)
{
    return applyXsxz204(copy, {block_.selection(), text1_->text()});
}

xsxz205::xsxz205(const entry::EntryContext& context, QWidget* parent)
    : ConcreteWindow(QStringLiteral("xsxz205"), context, parent, concreteFamilies(), kChooseConcrete)
{
    const int q = context.buffer.curQuotaNo;
    text1_ = numberBox("Text1", QStringLiteral("0"), kContentField);
    enterMovesTo(text1_, okButton());
    // A negative content reads as none.
    connect(text1_, &QLineEdit::textEdited, text1_, [this] {
        // textEdited is sent for typing but not for setText(), so writing the 0 does not call this
        // handler again. Typing -5, for example, leaves 0 in the box.
        if (num::val(text1_->text()) < 0)
            text1_->setText(QStringLiteral("0"));
    });
    QLabel* label2 = label("Label2", QStringLiteral("输入钢筋含量："));
    QLabel* label3 = label("Label3", QStringLiteral("吨"));
    check2_ = checkBox("Check2", QStringLiteral("拆除素混凝土导墙"));
    // For the other quotas the box is hidden, so the user cannot tick it, but applyRule() still
    // reads its state.
    check2_->setVisible(q == 2599);
    check1_ = checkBox("Check1", QStringLiteral("钢筋网片重量超过8t，或钢筋网片净高尺寸超过16m"));
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    // The rule receives the position in this list, so the entries must stay in the order of
    // crawlerCranes().
    for (const Crane& crane : crawlerCranes())
        combo1_->addItem(crane.text);
    combo1_->setCurrentIndex(kDefaultCrane);
    combo1_->setVisible(false);
    // check1_ only reveals the crane list and is not itself passed to the rule. While the list is
    // left alone, the rule gets kDefaultCrane.
    connect(check1_, &QCheckBox::toggled, combo1_, &QWidget::setVisible);

    grid()->addWidget(label2, 0, 0);
    grid()->addWidget(text1_, 0, 1);
    grid()->addWidget(label3, 0, 2);
    grid()->addWidget(check2_, 0, 3);
    grid()->addWidget(check1_, 1, 0, 1, 3);
    grid()->addWidget(combo1_, 2, 0, 1, 2);
    placeButton(2);
    // Quota 2600 takes neither a concrete nor a rebar content from the user. The content stays at
    // its initial 0, and the crane controls remain usable.
    if (q == 2600) {
        block_.setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{label2, text1_, label3})
            w->setEnabled(false);
    }
}

// 2596 to 2598 start on 26-  9- 7; the rest, such as 2599 and 2600, start on 26-  1-13. The
// preselection is made for 2600 too, although its block is disabled.
Status xsxz205::prepare()
{
    const int q = buffer().curQuotaNo;
    return block_.preselect(q >= 2596 && q <= 2598 ? QStringLiteral("26-  9- 7") : QStringLiteral("26-  1-13"));
}

Status xsxz205::applyRule(entry::EntryBuffer& copy)
{
    return applyXsxz205(copy, book(), {block_.selection(), text1_->text(), check2_->isChecked(), combo1_->currentIndex()});
}

// Serves two dialogs. The base class is built before transferHaul_ is set, so the object name is
// picked from the parameter. The members of the transfer haul stay null in the xsxz301 form and
// must not be touched there.
MemberRebarWindow::MemberRebarWindow(bool transferHaul, const entry::EntryContext& context, QWidget* parent)
    : ConcreteWindow(transferHaul ? QStringLiteral("xsxz302") : QStringLiteral("xsxz301"), context, parent,
                     concreteFamilies(), kChooseConcrete),
      transferHaul_(transferHaul)
{
    label2_ = label("Label2", kPrestressedContent);
    text1_ = numberBox("Text1", QStringLiteral("0"), num::Field::amount(kPrestressedContent).orEmpty(0));
    text2_ = numberBox("Text2", QStringLiteral("0"), num::Field::amount(kPlainContent).orEmpty(0));
    enterMovesTo(text1_, text2_);
    QGroupBox* frame1 = frame("Frame1", kRebarOptions);
    auto* rings = new QVBoxLayout(frame1);
    check1_ = checkBox(frame1, rings, "Check1", QStringLiteral("吊环"));
    QGroupBox* frame2 = frame("Frame2", QStringLiteral("非预应力构件体积选项"));
    auto* volume = new QVBoxLayout(frame2);
    // The two options exclude each other, so only option2_ is kept: when it is off, the volume is
    // at most 0.5.
    option(frame2, volume, "Option1", QStringLiteral("<=0.5方"), true);
    option2_ = option(frame2, volume, "Option2", QStringLiteral(">0.5方"));

    grid()->addWidget(label2_, 0, 0);
    grid()->addWidget(text1_, 0, 1);
    grid()->addWidget(label("Label3", kPlainContent), 1, 0);
    grid()->addWidget(text2_, 1, 1);
    auto* frames = new QHBoxLayout;
    frames->addWidget(frame1);
    frames->addWidget(frame2);
    grid()->addLayout(frames, 2, 0, 1, 3);
    if (transferHaul) {
        check3_ = checkBox("Check3", QStringLiteral("倒运"));
        label4_ = label("Label4", QStringLiteral("运距(km):"));
        text3_ = numberBox("Text3", QStringLiteral("1"), num::Field::distance(QStringLiteral("运距")));
        label4_->setVisible(false);
        text3_->setVisible(false);
        connect(check3_, &QCheckBox::toggled, this, [this](bool on) {
            label4_->setVisible(on);
            text3_->setVisible(on);
            // While the distance box is hidden, Enter in text2_ must skip it and go to the button.
            // The cast gives both branches one pointer type.
            enterMovesTo(text2_, on ? static_cast<QWidget*>(text3_) : okButton());
        });
        enterMovesTo(text3_, okButton());
        grid()->addWidget(check3_, 3, 0);
        grid()->addWidget(label4_, 4, 0);
        grid()->addWidget(text3_, 4, 1);
        placeButton(4);
    } else {
        placeButton(2);
    }
    // The starting route for both forms, as the distance box is hidden at first; the toggle
    // handler above changes it later.
    enterMovesTo(text2_, okButton());
}

// The rule must be loaded before the prestressed controls are set, since they depend on rule_. The
// first step that fails ends the opening with its status.
Status MemberRebarWindow::prepare()
{
    Status status = openOnLine2();
    if (status.ok())
        status = readRule();
    if (!status.ok())
        return status;
    // A range without a prestressed rebar quota takes no prestressed content.
    label2_->setEnabled(rule_.hasPrestressed());
    text1_->setEnabled(rule_.hasPrestressed());
    return Status::success();
}

// The enabled state of text1_ carries the finding of prepare() to this point: without a
// prestressed quota the content is passed as 0, whatever the box shows. The haul fields are filled
// only for xsxz302, where their controls exist.
Status MemberRebarWindow::applyRule(entry::EntryBuffer& copy)
{
    MemberRebarInput input{block_.selection(), text1_->isEnabled() ? text1_->text() : QStringLiteral("0"), text2_->text(),
                           check1_->isChecked(), option2_->isChecked()};
    if (!transferHaul_)
        return applyXsxz301(copy, book(), rule_, input);
    input.transferHaul = check3_->isChecked();
    input.transferDistance = text3_->text();
    return applyXsxz302(copy, book(), rule_, input);
}

xsxz304::xsxz304(const entry::EntryContext& context, QWidget* parent)
    : ConcreteWindow(QStringLiteral("xsxz304"), context, parent, concreteFamilies(), kChooseConcrete)
{
    text2_ = numberBox("Text2", QStringLiteral("0"), num::Field::amount(kPlainContent).orEmpty(0));
    enterMovesTo(text2_, okButton());
    check3_ = checkBox("Check3", QStringLiteral("异型沉箱"));
    QGroupBox* frame1 = frame("Frame1", kRebarOptions);
    auto* column = new QVBoxLayout(frame1);
    check1_ = checkBox(frame1, column, "Check1", QStringLiteral("吊环"));
    check2_ = checkBox(frame1, column, "Check2", QStringLiteral("沉箱分段预制"));
    grid()->addWidget(label("Label3", kPlainContent), 0, 0);
    grid()->addWidget(text2_, 0, 1);
    grid()->addWidget(check3_, 0, 2);
    grid()->addWidget(frame1, 1, 0, 1, 2);
    placeButton(1);
}

Status xsxz304::prepare()
{
    Status status = openOnLine2();
    return status.ok() ? readRule() : status;
}

Status xsxz304::applyRule(entry::EntryBuffer& copy)
{
    return applyXsxz304(copy, book(), rule_,
                        {block_.selection(), text2_->text(), check1_->isChecked(), check2_->isChecked(), check3_->isChecked()});
}

// Has no concrete block, so it derives straight from CoefficientWindow and takes no part in the
// mix check of ConcreteWindow.
xsxz307::xsxz307(const entry::EntryContext& context, QWidget* parent)
    : CoefficientWindow(QStringLiteral("xsxz307"), context, parent)
{
    QGroupBox* frame1 = frame("Frame1", kRebarOptions);
    auto* column = new QVBoxLayout(frame1);
    check1_ = checkBox(frame1, column, "Check1", QStringLiteral("吊环"));
    check2_ = checkBox(frame1, column, "Check2", QStringLiteral("沉箱分段预制"));
    // Segment precasting is offered for quota 3536 alone; elsewhere only the lifting ring option
    // can be seen.
    check2_->setVisible(context.buffer.curQuotaNo == 3536);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame1);
    layout->addWidget(okButton(), 0, Qt::AlignHCenter);
}

Status xsxz307::applyRule(entry::EntryBuffer& copy)
{
    return applyXsxz307(copy, {check1_->isChecked(), check2_->isChecked()});
}

// The distance row exists only in the xsxz402 form, where Enter runs from the content to the
// distance and then to the button.
Chapter4Window::Chapter4Window(bool haul, const entry::EntryContext& context, QWidget* parent)
    : ConcreteWindow(haul ? QStringLiteral("xsxz402") : QStringLiteral("xsxz401"), context, parent, concreteFamilies(),
                     kChooseConcrete),
      haul_(haul)
{
    text2_ = numberBox("Text2", QStringLiteral("0"), num::Field::amount(kPlainContent).orEmpty(0));
    grid()->addWidget(label("Label3", kPlainContent), 0, 0);
    grid()->addWidget(text2_, 0, 1);
    if (haul) {
        text1_ = numberBox("Text1", QStringLiteral("1"), num::Field::distance(QStringLiteral("运距")));
        grid()->addWidget(label("Label2", QStringLiteral("输入运距（km）：")), 1, 0, Qt::AlignRight);
        grid()->addWidget(text1_, 1, 1);
        enterMovesTo(text2_, text1_);
        enterMovesTo(text1_, okButton());
        placeButton(1);
    } else {
        enterMovesTo(text2_, okButton());
        placeButton(0);
    }
}

Status Chapter4Window::prepare()
{
    return openOnLine2();
}

// Without a haul text1_ is null, so a distance of 1 fills the field of the shared input. Both
// rules also depend on whether the project is marked as offshore works.
Status Chapter4Window::applyRule(entry::EntryBuffer& copy)
{
    const Chapter4Input input{block_.selection(), text2_->text(), text1_ ? text1_->text() : QStringLiteral("1")};
    return haul_ ? applyXsxz402(copy, book(), context_.project.offshoreWorks, input)
                 : applyXsxz401(copy, book(), context_.project.offshoreWorks, input);
}

xsxz403::xsxz403(const entry::EntryContext& context, QWidget* parent)
    : ConcreteWindow(QStringLiteral("xsxz403"), context, parent, underwaterFamilies(), kChooseUnderwater)
{
    text1_ = contentRow(QStringLiteral("kg"));
}

Status xsxz403::prepare()
{
    Status status = readRule();
    return status.ok() ? block_.preselect(QStringLiteral("26-  9- 7")) : status;
}

Status xsxz403::applyRule(entry::EntryBuffer& copy)
{
    return applyXsxz403(copy, book(), rule_, {block_.selection(), text1_->text()});
}

} // namespace adjust::ui
