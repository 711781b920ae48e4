/*
 * Modal dialogs ask for haul distances and write the outcome into the entry buffer. A show
 * function first looks up what the current quota allows and returns a failure before a dialog is
 * built. The dialog copies the rule but refers to the buffer, so the buffer must outlive it. Its
 * confirm reads the number boxes, runs the haul calculation through adjust::applyOnCopy and
 * accepts only on success. The two towing dialogs share one form, which hides the inputs that a
 * quota does not offer.
 */
#include "adjust/ui/hauldialogs.h"

#include "adjust/lineops.h"
#include "estimate/entrybuffer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("输入运矩");

} // namespace

yjsr::yjsr(entry::EntryBuffer& buffer, const haul::HaulRule& rule, Prompter& prompter, QWidget* parent)
    : HaulForm("yjsr", kCaption, prompter, parent), buffer_(buffer), rule_(rule)
{
    auto* grid = new QGridLayout;
    grid->addWidget(label("Label1", QStringLiteral("请输入运距:")), 0, 0);
    // The box opens with the rule's base distance, so confirming at once applies the haul at
    // exactly that distance.
    distance_ = numberBox("Text1", QString::number(rule_.base), num::Field::distance(QStringLiteral("运距")));
    grid->addWidget(distance_, 0, 1);
    grid->addWidget(label("Label2", rule_.unit), 0, 2);
    QPushButton* back = button("Command1", QStringLiteral("&F.返回"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttonRow({back}));
    connect(back, &QPushButton::clicked, this, &yjsr::confirm);
    onEnterFocus(distance_, back);
}

void yjsr::confirm()
{
    // This has to come before any text() call below: it refuses bad input and leaves the accepted
    // number in the box.
    if (!boxesRead())
        return;
    // The lambda works on the copy it is given and must not touch buffer_, or a calculation that
    // fails halfway would leave the entry partly changed.
    Status applied = adjust::applyOnCopy(buffer_, [this](entry::EntryBuffer& copy) {
        // The false stands where xsxz303 passes its trunk-line tick; this dialog has no such box.
        return haul::applyEntryHaul(copy, rule_, {distance_->text(), false}, haul::kGenericHaul);
    });
    if (!applied.ok()) {
        report(applied);
        // report() may already have rejected the dialog, so falling through to accept() would turn
        // a failure into a confirmation.
        return;
    }
    accept();
}

xsxz303::xsxz303(entry::EntryBuffer& buffer, const haul::HaulRule& rule, Prompter& prompter, QWidget* parent)
    : HaulForm("xsxz303", kCaption, prompter, parent), buffer_(buffer), rule_(rule)
{
    auto* grid = new QGridLayout;
    grid->addWidget(label("Label1", QStringLiteral("请输入运距:")), 0, 0);
    distance_ = numberBox("Text1", QString::number(rule_.base), num::Field::distance(QStringLiteral("运距")));
    grid->addWidget(distance_, 0, 1);
    grid->addWidget(label("Label2", rule_.unit), 0, 2);
    trunkLine_ = checkBox("Check1", QStringLiteral("长江干线"));
    // A disabled box cannot be ticked by the user, so for a rule without a trunk line confirm()
    // passes false.
    trunkLine_->setEnabled(haul::trunkLineApplies(rule_));
    grid->addWidget(trunkLine_, 1, 0, 1, 3);
    QPushButton* back = button("Command1", QStringLiteral("&F.返回"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttonRow({back}));
    connect(back, &QPushButton::clicked, this, &xsxz303::confirm);
    onEnterFocus(distance_, back);
}

void xsxz303::confirm()
{
    if (!boxesRead())
        return;
    Status applied = adjust::applyOnCopy(buffer_, [this](entry::EntryBuffer& copy) {
        // Apart from the tick, the last argument is what sets this call apart from yjsr, which
        // passes kGenericHaul.
        return haul::applyEntryHaul(copy, rule_, {distance_->text(), trunkLine_->isChecked()}, haul::kTrunkLineHaul);
    });
    if (!applied.ok()) {
        report(applied);
        return;
    }
    accept();
}

xsxz306::xsxz306(entry::EntryBuffer& buffer, Prompter& prompter, QWidget* parent)
    : HaulForm("xsxz306", kCaption, prompter, parent), buffer_(buffer)
{
    auto* grid = new QGridLayout;
    // No haul rule is involved here, so both distances start at a fixed "1" and the trunk-line box
    // stays enabled.
    const WaterLandBoxes boxes = waterLandRows(grid, QStringLiteral("1"), QStringLiteral("1"));
    water_ = boxes.water;
    land_ = boxes.land;
    trunkLine_ = boxes.trunkLine;
    QPushButton* back = button("Command1", QStringLiteral("&F.返回"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttonRow({back}));
    connect(back, &QPushButton::clicked, this, &xsxz306::confirm);
    onEnter(water_, [this] { land_->setFocus(); });
    onEnterFocus(land_, back);
}

void xsxz306::confirm()
{
    if (!boxesRead())
        return;
    Status applied = adjust::applyOnCopy(buffer_, [this](entry::EntryBuffer& copy) {
        // Water comes before land. Both are plain texts filled by position, so a swap would
        // compile unnoticed.
        return haul::applyWaterLandHaul(copy, {water_->text(), land_->text(), trunkLine_->isChecked()});
    });
    if (!applied.ok()) {
        report(applied);
        return;
    }
    accept();
}

// One constructor serves both towing dialogs; kind picks the object name, the weight row, the test
// for a round-trip-only quota and the path of Enter. The rule may be empty, so each use of it is
// guarded. The book and the rule are copied, which lets callers pass temporaries.
TowingForm::TowingForm(Kind kind, entry::EntryBuffer& buffer, const entry::QuotaBook& book,
                       const std::optional<haul::HaulRule>& rule, Prompter& prompter, QWidget* parent)
    : HaulForm(kind == Kind::RoundTrip ? "xsxz305" : "xsxz3051", kCaption, prompter, parent), kind_(kind),
      buffer_(buffer), book_(book), rule_(rule)
{
    const int quota = buffer_.curQuotaNo;
    auto* grid = new QGridLayout;
    QLabel* prompt = label("Label1", QStringLiteral("请输入运距:"));
    grid->addWidget(prompt, 0, 0);
    distance_ = numberBox("Text1", rule_ ? QString::number(rule_->base) : QStringLiteral("1"),
                          num::Field::distance(QStringLiteral("运距")));
    grid->addWidget(distance_, 0, 1);
    QLabel* unit = label("Label2", rule_ ? rule_->unit : QStringLiteral("单位"));
    grid->addWidget(unit, 0, 2);
    roundTrip_ = checkBox("Check2", QStringLiteral("往返拖带"));
    grid->addWidget(roundTrip_, 1, 0);
    QLabel* towingLabel = label("Label3", QStringLiteral("运距(km):"));
    grid->addWidget(towingLabel, 1, 1);
    towing_ = numberBox("Text2", QStringLiteral("1"), num::Field::distance(QStringLiteral("拖带运距")), false);
    grid->addWidget(towing_, 1, 2);
    // The towing distance starts hidden to match the unticked box above. boxesRead() passes over
    // hidden boxes, so it is checked only once the round trip is ticked.
    towingLabel->hide();
    towing_->hide();
    // The next free grid row. The weight list takes row 2 and moves the trunk-line box to row 3;
    // without the list that box sits in row 2.
    int row = 2;
    if (kind_ == Kind::ByWeight) {
        grid->addWidget(label("Label4", QStringLiteral("构件重量：")), row, 0);
        weight_ = new QComboBox(this);
        weight_->setObjectName(QStringLiteral("Combo1"));
        weight_->setEditable(true);
        weight_->addItems(haul::kMemberWeights);
        weight_->setCurrentIndex(0);
        grid->addWidget(weight_, row++, 1, 1, 2);
    }
    trunkLine_ = checkBox("Check1", QStringLiteral("长江干线"));
    // The test of rule_ must stay first, since it keeps an empty optional from being dereferenced.
    trunkLine_->setEnabled(rule_ && haul::trunkLineApplies(*rule_));
    grid->addWidget(trunkLine_, row, 0, 1, 3);
    QPushButton* back = button("Command1", QStringLiteral("&F.返回"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttonRow({back}));

    // Without a rule there is no haul to ask for; a round-trip-only quota
    // offers the round trip alone.
    const bool roundTripOnly =
        kind_ == Kind::RoundTrip ? haul::isRoundTripOnly(quota) : !haul::weightTowingApplies(quota);
    // Once hidden, the distance box is no longer read by boxesRead(), and confirm() passes on its
    // starting text: the rule's base, or "1" without a rule.
    if (!rule_ || roundTripOnly) {
        distance_->hide();
        unit->hide();
        trunkLine_->hide();
    }
    if (roundTripOnly)
        prompt->hide();

    // toggled comes only when the tick changes, so the starting state is set by the hide() calls
    // above and not here.
    connect(roundTrip_, &QCheckBox::toggled, this, [towingLabel, this](bool ticked) {
        towingLabel->setVisible(ticked);
        towing_->setVisible(ticked);
    });
    connect(back, &QPushButton::clicked, this, &TowingForm::confirm);
    // The towing box can take the focus only while it is shown, so Enter looks at the tick at that
    // moment. In the by-weight dialog Enter goes straight to the button.
    if (kind_ == Kind::RoundTrip)
        onEnter(distance_, [this, back] {
            if (roundTrip_->isChecked())
                towing_->setFocus();
            else
                back->setFocus();
        });
    else
        onEnterFocus(distance_, back);
    onEnterFocus(towing_, back);
}

void TowingForm::confirm()
{
    if (!boxesRead())
        return;
    // The weight is looked up by its text because the list is editable: the first entry gives 0,
    // an unknown text gives -1. The round-trip dialog has no list, weight_ stays null and the
    // index is 0.
    haul::TowingEntry input;
    input.roundTrip = roundTrip_->isChecked();
    input.towingDistance = towing_->text();
    // A typed weight that matches no entry chooses no towing quota.
    input.weightIndex = weight_ ? static_cast<int>(haul::kMemberWeights.indexOf(weight_->currentText())) : 0;
    input.haul = {distance_->text(), trunkLine_->isChecked()};
    // Kind selects the calculation. Both get the optional rule itself, so both have to cope with
    // an empty one.
    Status applied = adjust::applyOnCopy(buffer_, [&](entry::EntryBuffer& copy) {
        return kind_ == Kind::RoundTrip ? haul::applyRoundTripTowing(copy, book_, rule_, input)
                                        : haul::applyWeightTowing(copy, book_, rule_, input);
    });
    if (!applied.ok()) {
        report(applied);
        return;
    }
    accept();
}

namespace hauldialogs {

// The Status tells only whether the dialog could be opened. The result of exec() is dropped, so a
// cancelled dialog returns success just like a confirmed one.
Status showYjsr(entry::EntryBuffer& buffer, const QSqlDatabase& quotaBook, Prompter& prompter, QWidget* parent)
{
    Result<haul::HaulRule> rule = haul::requireHaulRule(quotaBook, buffer.curQuotaNo);
    if (!rule.ok())
        return rule.status();
    yjsr dialog(buffer, *rule, prompter, parent);
    dialog.exec();
    return Status::success();
}

Status showXsxz303(entry::EntryBuffer& buffer, const QSqlDatabase& quotaBook, Prompter& prompter, QWidget* parent)
{
    Result<haul::HaulRule> rule = haul::requireHaulRule(quotaBook, buffer.curQuotaNo);
    if (!rule.ok())
        return rule.status();
    xsxz303 dialog(buffer, *rule, prompter, parent);
    dialog.exec();
    return Status::success();
}

Status showXsxz306(entry::EntryBuffer& buffer, Prompter& prompter, QWidget* parent)
{
    // This dialog takes no rule whose lookup could fail, so the quota is checked here. The failure
    // carries a diagnostic text and a separate one for the user; for a quota 3528 without a row
    // the latter reads 定额3528没有水上、陆上运距。
    if (!haul::waterLandRow(buffer.curQuotaNo))
        return Status::failure(QStringLiteral("水上陆上运距"),
                               QStringLiteral("quota %1 has no water and land haul").arg(buffer.curQuotaNo))
            .withUserText(QStringLiteral("定额%1没有水上、陆上运距。").arg(buffer.curQuotaNo));
    xsxz306 dialog(buffer, prompter, parent);
    dialog.exec();
    return Status::success();
}

Status showXsxz305(entry::EntryBuffer& buffer, const QSqlDatabase& quotaBook, Prompter& prompter, QWidget* parent)
{
    // Unlike requireHaulRule, this read can succeed with an empty optional. A quota without a haul
    // rule therefore still gets the dialog, for its towing; only a failed read returns early.
    Result<std::optional<haul::HaulRule>> rule = haul::readHaulRule(quotaBook, buffer.curQuotaNo);
    if (!rule.ok())
        return rule.status();
    // The star unwraps the Result and not the optional inside it, so an empty rule reaches the
    // form as empty.
    xsxz305 dialog(buffer, entry::QuotaBook(entry::QuotaSource::Standard, quotaBook), *rule, prompter, parent);
    dialog.exec();
    return Status::success();
}

Status showXsxz3051(entry::EntryBuffer& buffer, const QSqlDatabase& quotaBook, Prompter& prompter, QWidget* parent)
{
    // As in showXsxz305, a missing rule is no failure; the form hides the haul inputs instead.
    Result<std::optional<haul::HaulRule>> rule = haul::readHaulRule(quotaBook, buffer.curQuotaNo);
    if (!rule.ok())
        return rule.status();
    xsxz3051 dialog(buffer, entry::QuotaBook(entry::QuotaSource::Standard, quotaBook), *rule, prompter, parent);
    dialog.exec();
    return Status::success();
}

} // namespace hauldialogs
