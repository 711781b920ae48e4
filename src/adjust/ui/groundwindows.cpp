/*
 * Three dialogs collect the inputs of a coefficient rule and hand them on unparsed. Each
 * constructor makes its boxes with the helpers of CoefficientWindow, chains Enter from box to box
 * and finally to the OK button, and places everything in a grid. applyRule then packs the box
 * texts and ticks into the rule's input and returns the rule's Status as it comes. The rule edits
 * the EntryBuffer given as copy, so these classes hold no state beyond their widgets.
 */
#include "adjust/ui/groundwindows.h"

#include "adjust/groundwork.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace adjust::ui {

xsxz206::xsxz206(const entry::EntryContext& context, QWidget* parent)
    : CoefficientWindow(QStringLiteral("xsxz206"), context, parent)
{
    // The distance is text2_ and the unloading amount text1_, the reverse of their order on
    // screen. Enter follows the screen: text2_, text1_, OK.
    text2_ = numberBox("Text2", QStringLiteral("1"), num::Field::distance(QStringLiteral("运距")));
    text1_ = numberBox("Text1", QStringLiteral("0"), num::Field::amount(QStringLiteral("卸载减少量")).orEmpty(0));
    enterMovesTo(text2_, text1_);
    enterMovesTo(text1_, okButton());
    QGroupBox* frame1 = frame("Frame1", QStringLiteral("堆载损耗材料"));
    auto* column = new QVBoxLayout(frame1);
    const char* const names[] = {"Option1", "Option2", "Option3", "Option4", "Option5"};
    const QString captions[] = {QStringLiteral("山皮土"), QStringLiteral("土"), QStringLiteral("砂"),
                                QStringLiteral("砂石"), QStringLiteral("砂夹石")};
    // The index k ties a button to its caption and later to its enum value. Only k = 0, 山皮土, is
    // passed true as the last argument.
    for (size_t k = 0; k < options_.size(); ++k)
        options_[k] = option(frame1, column, names[k], captions[k], k == 0);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label("Label1", QStringLiteral("输入运距：（km）")), 0, 0);
    grid->addWidget(text2_, 0, 1);
    grid->addWidget(frame1, 1, 0, 1, 2);
    QLabel* label2 = label("Label2", QStringLiteral("每100平米卸载减少量：（方）"));
    label2->setWordWrap(true);
    grid->addWidget(label2, 2, 0);
    grid->addWidget(text1_, 2, 1);
    grid->addWidget(okButton(), 3, 0, 1, 2, Qt::AlignHCenter);
}

Status xsxz206::applyRule(entry::EntryBuffer& copy)
{
    Xsxz206Input input;
    input.distance = text2_->text();
    input.unloading = text1_->text();
    // The position of the ticked button becomes the SurchargeMaterial, so the captions must stay
    // in the order of that enum: 砂 sits at index 2 and is cast from 2. With no button ticked,
    // material keeps the value Xsxz206Input starts with.
    for (size_t k = 0; k < options_.size(); ++k) {
        if (options_[k]->isChecked())
            input.material = static_cast<SurchargeMaterial>(k);
    }
    return applyXsxz206(copy, book(), input);
}

xsxz207::xsxz207(const entry::EntryContext& context, QWidget* parent)
    : CoefficientWindow(QStringLiteral("xsxz207"), context, parent)
{
    text1_ = numberBox("Text1", QStringLiteral("3"), num::Field::amount(QStringLiteral("抽真空时间")).orEmpty(0));
    enterMovesTo(text1_, okButton());
    check1_ = checkBox("Check1", QStringLiteral("采用联合预压"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(label("Label1", QStringLiteral("抽真空时间：（月）")), 0, 0);
    grid->addWidget(text1_, 0, 1);
    grid->addWidget(check1_, 1, 0, 1, 2);
    grid->addWidget(okButton(), 2, 0, 1, 2, Qt::AlignHCenter);
}

Status xsxz207::applyRule(entry::EntryBuffer& copy)
{
    // The braces fill the rule's input by position, the text first and the tick second.
    return applyXsxz207(copy, {text1_->text(), check1_->isChecked()});
}

xsxz208::xsxz208(const entry::EntryContext& context, QWidget* parent)
    : CoefficientWindow(QStringLiteral("xsxz208"), context, parent)
{
    text1_ = numberBox("Text1", QStringLiteral("4"), num::Field::amount(QStringLiteral("点夯击数")).orEmpty(0));
    text2_ = numberBox("Text2", QStringLiteral("1"), num::Field::amount(QStringLiteral("普夯遍数")).orEmpty(0));
    text3_ = numberBox("Text3", QStringLiteral("2"), num::Field::amount(QStringLiteral("普夯每遍击数")).orEmpty(0));
    enterMovesTo(text1_, text2_);
    enterMovesTo(text2_, text3_);
    enterMovesTo(text3_, okButton());
    check1_ = checkBox("Check1", QStringLiteral("夯条形基础"));
    check2_ = checkBox("Check2", QStringLiteral("垫板"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(label("Label1", QStringLiteral("输入点夯击数：")), 0, 0);
    grid->addWidget(text1_, 0, 1);
    grid->addWidget(label("Label2", QStringLiteral("输入普夯遍数：")), 1, 0);
    grid->addWidget(text2_, 1, 1);
    grid->addWidget(label("Label3", QStringLiteral("输入普夯每遍击数：")), 2, 0);
    grid->addWidget(text3_, 2, 1);
    grid->addWidget(check1_, 3, 0, 1, 2);
    grid->addWidget(check2_, 4, 0, 1, 2);
    grid->addWidget(okButton(), 5, 0, 1, 2, Qt::AlignHCenter);
}

Status xsxz208::applyRule(entry::EntryBuffer& copy)
{
    // Three texts and then two ticks go in by position. Swapping two of the same type would still
    // compile, so keep the order; the untouched boxes give "4", "1", "2".
    return applyXsxz208(copy, {text1_->text(), text2_->text(), text3_->text(), check1_->isChecked(), check2_->isChecked()});
}

} // namespace adjust::ui
