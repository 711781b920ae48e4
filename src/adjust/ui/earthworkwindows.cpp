/*
 * Collects the haul, bulldozing and fill material settings of earthwork quotas and hands them to
 * the matching rule function. Each constructor builds its controls with starting values, and
 * applyRule() later reads them and passes them on with the copy of the entry to be changed. The
 * windows do no calculation of their own. Two classes each serve a pair of dialogs, with a flag
 * given at construction that selects the captions, the controls and the rule.
 */
#include "adjust/ui/earthworkwindows.h"

#include "adjust/earthwork.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace adjust::ui {

// Both boxes start with usable values, a height of 2 m and a distance of 50 m. Enter leads from
// the height to the distance and on to the button, which spans both rows.
XSXZ1::XSXZ1(const entry::EntryContext& context, QWidget* parent) : CoefficientWindow(QStringLiteral("XSXZ1"), context, parent)
{
    // These boxes take their text as typed: the height goes into the name.
    text1_ = numberBox("Text1", QStringLiteral("2"), num::Field::distance(QStringLiteral("岸坡高度")), false);
    text2_ = numberBox("Text2", QStringLiteral("50"), num::Field::distance(QStringLiteral("运距")), false);
    auto* grid = new QGridLayout(this);
    grid->addWidget(label("Label1", QStringLiteral("岸坡高度：（m）")), 0, 0);
    grid->addWidget(text1_, 0, 1);
    grid->addWidget(label("Label2", QStringLiteral("运距：（m）")), 1, 0);
    grid->addWidget(text2_, 1, 1);
    grid->addWidget(okButton(), 0, 2, 2, 1, Qt::AlignVCenter);
    enterMovesTo(text1_, text2_);
    enterMovesTo(text2_, okButton());
}

Status XSXZ1::applyRule(entry::EntryBuffer& copy)
{
    // The text as typed goes into the name, its digits in ASCII.
    return applyXsxz1(copy, book(), {num::asciiNumberText(text1_->text()), num::asciiNumberText(text2_->text())});
}

xsxz102::xsxz102(const entry::EntryContext& context, QWidget* parent)
    : CoefficientWindow(QStringLiteral("xsxz102"), context, parent)
{
    text1_ = numberBox("Text1", QStringLiteral("30"), num::Field::distance(QStringLiteral("推土距离")));
    // The factors 0.8 and 1.25 are only caption text here. The rule gets the two flags, so a
    // changed factor has to be changed in the caption and in applyXsxz102() alike.
    check1_ = checkBox("Check1", QStringLiteral("推填松土（*0.8）"));
    check2_ = checkBox("Check2", QStringLiteral("土层平均厚度小于30cm（*1.25）"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(label("Label1", QStringLiteral("推土距离（m）：")), 0, 0);
    grid->addWidget(text1_, 0, 1);
    grid->addWidget(check1_, 1, 0, 1, 2);
    grid->addWidget(check2_, 2, 0, 1, 2);
    grid->addWidget(okButton(), 3, 0, 1, 2, Qt::AlignHCenter);
    enterMovesTo(text1_, okButton());
}

Status xsxz102::applyRule(entry::EntryBuffer& copy)
{
    return applyXsxz102(copy, {text1_->text(), check1_->isChecked(), check2_->isChecked()});
}

// One constructor builds both material dialogs. The object names depend on the flag, while the
// order of the captions does not, so position k means the same material in either dialog.
FillMaterialWindow::FillMaterialWindow(bool withNote, const entry::EntryContext& context, QWidget* parent)
    : CoefficientWindow(withNote ? QStringLiteral("xsxz209") : QStringLiteral("xsxz103"), context, parent),
      withNote_(withNote)
{
    QGroupBox* frame1 = frame("Frame1", withNote ? QStringLiteral("填料") : QStringLiteral("选择填筑材料"));
    auto* column = new QVBoxLayout(frame1);
    const char* const names103[] = {"Option1", "Option2", "Option3", "Option4"};
    // Only the names differ between the dialogs: at k = 2 the button is Option3 in xsxz103 and
    // Option1 in xsxz209, yet both read 山皮土.
    const char* const names209[] = {"Option3", "Option2", "Option1", "Option4"};
    const QString captions[] = {QStringLiteral("砂"), QStringLiteral("土"), QStringLiteral("山皮土"), QStringLiteral("砂夹石")};
    // The first option, sand, starts out checked.
    for (size_t k = 0; k < options_.size(); ++k)
        options_[k] = option(frame1, column, withNote ? names209[k] : names103[k], captions[k], k == 0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame1);
    layout->addWidget(okButton(), 0, Qt::AlignHCenter);
}

Status FillMaterialWindow::applyRule(entry::EntryBuffer& copy)
{
    // Must keep the order of the captions in the constructor, because the index of the checked
    // button picks the material. With the third button checked, k = 2 gives HillSoil under either
    // name.
    const FillMaterial materials[] = {FillMaterial::Sand, FillMaterial::Soil, FillMaterial::HillSoil,
                                      FillMaterial::SandGravel};
    // Sand is also the result if no button is checked, in line with the option checked at the
    // start.
    FillMaterial material = FillMaterial::Sand;
    for (size_t k = 0; k < options_.size(); ++k) {
        if (options_[k]->isChecked())
            material = materials[k];
    }
    return withNote_ ? applyXsxz209(copy, material) : applyXsxz103(copy, material);
}

// The flag sets the unit for the whole dialog: 50 m to start with in xsxz104, 1 km in xsxz105. The
// text is not converted, so each rule must read it in its own unit.
FillHaulWindow::FillHaulWindow(bool metres, const entry::EntryContext& context, QWidget* parent)
    : CoefficientWindow(metres ? QStringLiteral("xsxz104") : QStringLiteral("xsxz105"), context, parent), metres_(metres)
{
    text1_ = numberBox("Text1", metres ? QStringLiteral("50") : QStringLiteral("1"),
                       num::Field::distance(QStringLiteral("运距")));
    check1_ = checkBox("Check1", QStringLiteral("填筑材料为砂"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(label("Label1", metres ? QStringLiteral("输入运距（m）：") : QStringLiteral("输入运距（km）：")), 0, 0);
    grid->addWidget(text1_, 0, 1);
    grid->addWidget(check1_, 1, 0, 1, 2);
    if (metres) {
        // Only the metre form has this box; in the other check2_ stays null and row 2 of the grid
        // stays empty.
        check2_ = checkBox("Check2", QStringLiteral("使用编织袋"));
        grid->addWidget(check2_, 2, 0, 1, 2);
    }
    grid->addWidget(okButton(), 3, 0, 1, 2, Qt::AlignHCenter);
    enterMovesTo(text1_, okButton());
}

Status FillHaulWindow::applyRule(entry::EntryBuffer& copy)
{
    // The null test comes first, so the kilometre form passes false for the woven bags instead of
    // reading a box it does not have.
    const FillHaulInput input{text1_->text(), check1_->isChecked(), check2_ && check2_->isChecked()};
    return metres_ ? applyXsxz104(copy, book(), input) : applyXsxz105(copy, book(), input);
}

} // namespace adjust::ui
