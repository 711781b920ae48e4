/*
 * Builds two pile-driving coefficient dialogs and turns what is ticked in them into the input of a
 * coefficient rule. The constructors ask the rule module, by the current quota number, which
 * groups the quota offers, then create the controls and lay them out. In applyRule() the controls
 * are read back into a plain input struct and passed with the entry buffer copy and the quota book
 * to applyXsxz201 or applyXsxz202, whose Status is returned as it is. Both windows keep the soil
 * choice in a button group whose ids are SoilOption values, so the helpers below serve both.
 */
#include "adjust/ui/pilewindows.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace adjust::ui {

namespace {

// These four captions are shared by both windows, but the object names differ: this one labels
// Option1 in xsxz201 and Option7 in xsxz202.
const QString kBaseSoil1 = QStringLiteral("2m<l2<=4m或7m<∑l2<=8m(按一级土正表*1.2)");
const QString kBaseSoil2 = QStringLiteral("桩尖入2级土层厚度>1m,贯入度<=3mm/击(按一级土正表*1.2)");
const QString kOwnSoil122 = QStringLiteral("5m<l2<=6m或10m<∑l2<=13m(正表*1.22)");
const QString kOwnSoil141 = QStringLiteral("6m<l2或13m<∑l2(正表*1.41)");

SoilOption soilOption(const QButtonGroup* group)
{
    // checkedId() is -1 while no soil button is ticked, and that must become None before the cast,
    // since the other ids are SoilOption values.
    const int id = group->checkedId();
    return id < 0 ? SoilOption::None : static_cast<SoilOption>(id);
}

void addSoil(QButtonGroup* group, QRadioButton* button, SoilOption option)
{
    // The enumerator itself is the id, so soilOption() can cast it back. Two buttons may share an
    // id: both BaseTable rows give the same answer whichever is ticked. An enumerator used here
    // must not be -1, because Qt would then assign an id of its own.
    group->addButton(button, static_cast<int>(option));
}

} // namespace

// The form read from the current quota number decides what is enabled; the rule runs later, in
// applyRule(), on the controls as the user left them.
xsxz201::xsxz201(const entry::EntryContext& context, QWidget* parent)
    : CoefficientWindow(QStringLiteral("xsxz201"), context, parent)
{
    const Xsxz201Form form = xsxz201Form(context.buffer.curQuotaNo);
    text1_ = numberBox("Text1", QStringLiteral("1"), num::Field::distance(QStringLiteral("运距")));
    enterMovesTo(text1_, okButton());

    QGroupBox* frame2 = frame("Frame2", QString());
    auto* types = new QVBoxLayout(frame2);
    option(frame2, types, "Option6", QStringLiteral("直桩（*1）"), true);
    option9_ = option(frame2, types, "Option9", QStringLiteral("斜桩（*1.23）"));
    option7_ = option(frame2, types, "Option7", QStringLiteral("叉桩（*1.31）"));
    option8_ = option(frame2, types, "Option8", QStringLiteral("墩台式基桩及引桥墩桩（*1.45）"));
    // Disabling the frame blocks the pile buttons but does not change which one is ticked, so
    // applyRule() still reads a pile type.
    frame2->setEnabled(form.pileTypeEnabled);

    // Created in the order they are laid out below, 1, 3, 2, as Qt's default tab order follows
    // creation.
    check1_ = checkBox("Check1", QStringLiteral("引桥距码头最短距离>500m"));
    check3_ = checkBox("Check3", QStringLiteral("长江干线运输"));
    check2_ = checkBox("Check2", QStringLiteral("长替打"));
    check4_ = checkBox("Check4", QStringLiteral("打桩穿越土层选择"));
    check4_->setEnabled(form.soilChoiceEnabled);

    frame1_ = frame("Frame1", QString());
    auto* soils = new QVBoxLayout(frame1_);
    soil_ = new QButtonGroup(this);
    // The captions are held by reference, which is sound because they are bound to the constants
    // at the top and not to temporaries.
    const struct {
        const char* name;
        const QString& caption;
        SoilOption option;
        bool enabled;
    } soilRows[] = {
        {"Option1", kBaseSoil1, SoilOption::BaseTable, form.baseOptionsEnabled},
        {"Option2", kBaseSoil2, SoilOption::BaseTable, form.baseOptionsEnabled},
        {"Option3", kOwnSoil122, SoilOption::Own122, form.baseOptionsEnabled},
        {"Option4", kOwnSoil141, SoilOption::Own141, form.baseOptionsEnabled},
    };
    for (const auto& row : soilRows) {
        QRadioButton* button = option(frame1_, soils, row.name, row.caption);
        // A button disabled by itself stays disabled when its frame is enabled later, so ticking
        // Check4 does not open rows the quota does not offer.
        button->setEnabled(row.enabled);
        addSoil(soil_, button, row.option);
    }
    // Option5 stands outside the table because it has its own enabling flag.
    QRadioButton* option5 =
        option(frame1_, soils, "Option5", QStringLiteral("l3<=3m粘性土、粉土或l3<=1m砂土或l3<=0.5m碎石土(正表*0.864)"));
    option5->setEnabled(form.option5Enabled);
    addSoil(soil_, option5, SoilOption::Own0864);
    // The frame starts closed and then follows Check4. Unticking Check4 disables the soil buttons
    // without clearing the one chosen.
    frame1_->setEnabled(false);
    connect(check4_, &QCheckBox::toggled, frame1_, &QWidget::setEnabled);

    auto* top = new QHBoxLayout;
    top->addWidget(label("Label1", QStringLiteral("输入运距：（km）")));
    top->addWidget(text1_);
    top->addStretch();
    top->addWidget(okButton());
    auto* left = new QVBoxLayout;
    left->addWidget(frame2);
    left->addWidget(check1_);
    left->addWidget(check3_);
    left->addWidget(check2_);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(check4_);
    right->addWidget(frame1_);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(body);
}

Status xsxz201::applyRule(entry::EntryBuffer& copy)
{
    Xsxz201Input input;
    input.distance = text1_->text();
    // Straight is the fallback when none of the three kept buttons is ticked, which is why Option6
    // needs no member.
    input.pile = option9_->isChecked()   ? PileType::Raking
                 : option7_->isChecked() ? PileType::Fork
                 : option8_->isChecked() ? PileType::Pier
                                         : PileType::Straight;
    input.longApproach = check1_->isChecked();
    input.yangtze = check3_->isChecked();
    input.longFollower = check2_->isChecked();
    // The soil is passed even when Check4 is off, so soilChoice false may come with a soil other
    // than None.
    input.soilChoice = check4_->isChecked();
    input.soil = soilOption(soil_);
    return applyXsxz201(copy, book(), input);
}

xsxz202::xsxz202(const entry::EntryContext& context, QWidget* parent)
    : CoefficientWindow(QStringLiteral("xsxz202"), context, parent)
{
    const Xsxz202Form form = xsxz202Form(context.buffer.curQuotaNo);
    text1_ = numberBox("Text1", QStringLiteral("1"), num::Field::distance(QStringLiteral("运距")));
    enterMovesTo(text1_, okButton());

    QGroupBox* frame1 = frame("Frame1", QString());
    auto* types = new QHBoxLayout(frame1);
    option(frame1, types, "Option1", QStringLiteral("直桩（*1）"), true);
    option2_ = option(frame1, types, "Option2", QStringLiteral("斜桩（*1.23）"));
    frame1->setEnabled(form.pileTypeEnabled);

    check4_ = checkBox("Check4", QStringLiteral("打桩穿越土层选择"));
    check4_->setEnabled(form.soilChoiceEnabled);
    frame2_ = frame("Frame2", QString());
    auto* soils = new QVBoxLayout(frame2_);
    soil_ = new QButtonGroup(this);
    // Unlike xsxz201, the four soils have no flags of their own here; Check4 alone opens or closes
    // them through the frame.
    addSoil(soil_, option(frame2_, soils, "Option7", kBaseSoil1), SoilOption::BaseTable);
    addSoil(soil_, option(frame2_, soils, "Option6", kBaseSoil2), SoilOption::BaseTable);
    addSoil(soil_, option(frame2_, soils, "Option3", kOwnSoil122), SoilOption::Own122);
    addSoil(soil_, option(frame2_, soils, "Option4", kOwnSoil141), SoilOption::Own141);
    frame2_->setEnabled(false);
    connect(check4_, &QCheckBox::toggled, frame2_, &QWidget::setEnabled);

    auto* top = new QHBoxLayout;
    top->addWidget(label("Label1", QStringLiteral("请输入运距：（km）")));
    top->addWidget(text1_);
    top->addStretch();
    top->addWidget(okButton());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(frame1);
    layout->addWidget(check4_);
    layout->addWidget(frame2_);
}

Status xsxz202::applyRule(entry::EntryBuffer& copy)
{
    Xsxz202Input input;
    input.distance = text1_->text();
    // A single flag is enough for two pile types: false means the straight pile.
    input.raking = option2_->isChecked();
    input.soilChoice = check4_->isChecked();
    input.soil = soilOption(soil_);
    return applyXsxz202(copy, book(), input);
}

} // namespace adjust::ui
