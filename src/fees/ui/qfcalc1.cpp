/*
 * Collects the conditions of a fee calculation and passes them to the fee run as one FeeParameters
 * value. load() fills the lists, and the selection signals this sets off put the tax rate in its
 * box; it then either restores the earlier choices or asks for the page to be shown. parameters()
 * reads the controls, so restored and typed choices take the same path into run_.params. Under a
 * supplementary rule the rates come from the rule file, otherwise from built-in texts. Leaving the
 * page other than by Continue ends the fee task.
 */
#include "fees/ui/qfcalc1.h"

#include "common/appsettings.h"
#include "common/errorreport.h"
#include "common/feeresultstore.h"
#include "common/numtext.h"
#include "common/openproject.h"
#include "common/prompter.h"
#include "common/rulefile.h"
#include "common/taskstate.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "common/ui/numberbox.h"
#include "common/worksclass.h"
#include "fees/feerun.h"
#include "fees/supplementaryrule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

qfcalc1::qfcalc1(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter, QSqlDatabase project,
                 fees::FeeRun& run, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      settings_(settings), open_(open), task_(task), prompter_(prompter), project_(std::move(project)), run_(run)
{
    using namespace formhelpers;
    setObjectName(QStringLiteral("qfcalc1"));
    setWindowTitle(QStringLiteral("取费计算-1"));
    setFont(songtiFont(10.5));

    auto combo = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setMinimumWidth(twipsToPixels(3255));
        return c;
    };
    gclb_ = combo("gclb");
    gclb_->setMinimumWidth(twipsToPixels(1935));
    gcdq_ = combo("gcdq");
    gcjl_ = combo("gcjl");
    // Editable, but NoInsert keeps typed text out of the list; text that equals no entry gets no
    // index in parameters(), and Continue refuses it.
    gcjl_->setEditable(true);
    gcjl_->setInsertPolicy(QComboBox::NoInsert);
    kdxs_ = combo("kdxs");
    slxz_ = combo("slxz");
    check3_ = new QCheckBox(QStringLiteral("外海工程拖船费"), this);
    check3_->setObjectName(QStringLiteral("Check3"));
    check2_ = new QCheckBox(QStringLiteral("孤岛施工（*1.2）"), this);
    check2_->setObjectName(QStringLiteral("Check2"));
    taxtxt_ = box("taxtxt", this);
    taxtxt_->setAlignment(Qt::AlignRight);
    taxtxt_->setText(QStringLiteral("3.41"));
    taxtxt_->setFixedWidth(twipsToPixels(615) + 8);
    label1_ = label("Label1", QStringLiteral("工程地区："), this);
    label4_ = label("Label4", QStringLiteral("概算扩大系数："), this);
    command1_ = button("Command1", QStringLiteral("&O.继 续"), this);
    command1_->setDefault(true);
    command2_ = enterButton("Command2", QStringLiteral("&X.取 消"), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label("Label6", QStringLiteral("工程类别："), this), 0, 0);
    grid->addWidget(gclb_, 0, 1);
    grid->addWidget(command1_, 0, 2);
    grid->addWidget(label1_, 1, 0, 1, 2);
    grid->addWidget(command2_, 1, 2);
    grid->addWidget(gcdq_, 2, 0, 1, 2);
    grid->addWidget(label("Label3", QStringLiteral("施工单位基地距工程所在地距离："), this), 3, 0, 1, 2);
    grid->addWidget(gcjl_, 4, 0, 1, 2);
    grid->addWidget(check3_, 5, 0, 1, 2);
    grid->addWidget(check2_, 6, 0, 1, 2);
    grid->addWidget(label4_, 7, 0, 1, 2);
    grid->addWidget(kdxs_, 8, 0, 1, 2);
    auto* taxRow = new QHBoxLayout;
    taxRow->addWidget(label("Label7", QStringLiteral("税率："), this));
    taxRow->addWidget(taxtxt_);
    taxRow->addWidget(label("Label2", QStringLiteral("%"), this));
    taxRow->addStretch();
    grid->addLayout(taxRow, 9, 0, 1, 2);
    grid->addWidget(slxz_, 10, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // Tab order: down the page, then the two buttons.
    QWidget* order[] = {gclb_, gcdq_, gcjl_, check3_, check2_, kdxs_, taxtxt_, slxz_, command1_, command2_};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    // Connected before load() fills the boxes, because load() relies on the signal sent when the
    // first entry goes into an empty box.
    connect(gclb_, &QComboBox::currentIndexChanged, this, &qfcalc1::classChanged);
    connect(slxz_, &QComboBox::currentIndexChanged, this, &qfcalc1::placeChanged);
    // The box keeps what is typed, full-width digits as ASCII: Continue reads
    // the rate whole or refuses it naming the box, so "3.41.5" is never
    // taken for 3.415.
    connect(taxtxt_, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString kept = num::asciiNumberText(text);
        if (kept != text)
            taxtxt_->setText(kept);
    });
    connect(command1_, &QPushButton::clicked, this, &qfcalc1::continueClicked);
    connect(command2_, &QPushButton::clicked, this, &QDialog::reject);
}

// To be called once, before exec(): the lists are appended to, so a second call would double their
// entries.
qfcalc1::Start qfcalc1::load()
{
    // Tells classChanged() that the page is not yet open: it then records missing rates in closed_
    // and leaves the closing to this method's return value.
    loading_ = true;
    const bool supplementary = works::supplementaryRule(open_.worksClass);
    const Result<QString> rulePath = rulefile::path(settings_);
    ruleTaxes_ = rulePath.ok() ? fees::readSupplementaryTaxes(*rulePath) : std::nullopt;
    gcdq_->addItems(fees::regionNames());
    gcdq_->setCurrentIndex(0);
    gcjl_->addItems(fees::distanceNames());
    gcjl_->setCurrentIndex(0);
    if (settings_.estimateKind == 1) {
        kdxs_->addItems(fees::expansionFactors());
        kdxs_->setCurrentIndex(0);
    } else {
        label4_->hide();
        kdxs_->hide();
    }
    if (supplementary) {
        label1_->hide();
        gcdq_->hide();
    }
    gclb_->addItems(fees::classNames(open_.worksClass)); // selects index 0: the class handler runs
    // The page opens at the project's own class: Continue without a look
    // charges the class the project has.
    if (!closed_)
        gclb_->setCurrentIndex(works::entryOfClass(open_.worksClass));
    // Set by the class handler when the rule has no rates; returning here spares the question
    // about earlier choices for a run that cannot happen.
    if (closed_) {
        loading_ = false;
        return Start::Closed;
    }
    slxz_->addItems(fees::taxPlaces()); // selects index 0: the place handler sets the tax text
    loading_ = false;

    Result<std::optional<fees::EarlierChoices>> earlier = fees::readEarlierChoices(project_);
    // Stays true on the paths that show the page; only keeping the earlier choices clears it, and
    // page 2 then loads the stored ranges.
    run_.choicesAnew = true;
    // The earlier choices and the rates stored with them belong to the class
    // they were run for: after a change of the project's class they would
    // charge a class the project no longer has, so they are chosen anew.
    if (earlier.ok() && earlier->has_value() && feeresult::classOfRun((*earlier)->gclb) != open_.worksClass) {
        // A class text that classOfRun() does not know gives an empty optional, which is unequal
        // to a class, so such a result is refused here as well.
        prompter_.message(QStringLiteral("本工程上次按“%1”取费，现在是“%2”，上次的取费选择和费率不能沿用，请重新选择。")
                              .arg((*earlier)->gclb, works::className(open_.worksClass)),
                          Prompter::Buttons::Ok, Prompter::Icon::Information);
        QTimer::singleShot(0, gclb_, qOverload<>(&QWidget::setFocus));
        return Start::Show;
    }
    if (earlier.ok() && earlier->has_value()
        && prompter_.ask(QStringLiteral("本工程曾经取费，是否重新选择？"), Prompter::Buttons::YesNo,
                         Prompter::Answer::No, Prompter::Icon::Question)
               == Prompter::Answer::No) {
        run_.choicesAnew = false;
        // The controls come first because parameters() reads them; continueClicked() does not run
        // on this path, so the run gets its parameters here.
        restore(**earlier);
        run_.params = parameters();
        return Start::KeepChoices;
    }
    if (!earlier.ok())
        showErrorMessage(prompter_, earlier.status(), QStringLiteral("读取上次的取费选择时出错，请重新选择取费条件。"));
    QTimer::singleShot(0, gclb_, qOverload<>(&QWidget::setFocus));
    return Start::Show;
}

// A stored value that matches no entry leaves the control as it is.
void qfcalc1::restore(const fees::EarlierChoices& c)
{
    // The class goes in before the tax: under a supplementary rule its handler writes the rule's
    // rate into the tax box and would overwrite a stored one.
    if (const std::optional<int> stored = feeresult::classOfRun(c.gclb))
        gclb_->setCurrentIndex(works::entryOfClass(*stored));
    if (const int i = gcdq_->findText(c.dq); i >= 0)
        gcdq_->setCurrentIndex(i);
    if (const int i = gcjl_->findText(c.sgjl); i >= 0)
        gcjl_->setCurrentIndex(i);
    if (settings_.estimateKind == 1) {
        // The order has to match fees::expansionFactors(), as the position becomes the list index:
        // 1.03 selects entry 2. A factor not in the array leaves the first entry selected.
        const double factors[] = {1.05, 1.04, 1.03, 1.02, 1.01, 1};
        for (int i = 0; i < 6; ++i) {
            if (c.gsfactor == factors[i])
                kdxs_->setCurrentIndex(i);
        }
    }
    if (c.gdxs != 1)
        check2_->setChecked(true);
    // Written before the place is chosen, whose handler may replace it: 3.35 selects entry 1 and
    // placeChanged() writes that place's rate over the text, while 3.5 fits no place and stays
    // beside the first entry.
    taxtxt_->setText(num::numberText(c.tax));
    // Selecting the place already selected runs no handler, so a stored 3.41
    // stays as it was stored.
    if (c.tax == 3.41)
        slxz_->setCurrentIndex(0);
    else if (c.tax == 3.35)
        slxz_->setCurrentIndex(1);
    else if (c.tax == 3.22)
        slxz_->setCurrentIndex(2);
}

void qfcalc1::classChanged()
{
    if (!works::supplementaryRule(open_.worksClass))
        return;
    if (!ruleTaxes_) {
        prompter_.beep();
        prompter_.message(QStringLiteral("补充规定库没有数据!"));
        closed_ = true;
        // While loading there is no open page to reject; closed_ alone carries the result to
        // load().
        if (!loading_)
            reject();
        return;
    }
    setRuleTax();
}

void qfcalc1::placeChanged()
{
    if (!works::supplementaryRule(open_.worksClass))
        taxtxt_->setText(fees::builtinTaxText(slxz_->currentIndex()));
    else if (ruleTaxes_)
        setRuleTax();
}

// The rule's tax rate of the selected class and place, as the stored number reads.
void qfcalc1::setRuleTax()
{
    // The place is -1 when load() fills the class list, as the place list is still empty; the rate
    // then comes with the first place entry.
    const int place = slxz_->currentIndex();
    if (place < 0 || !ruleTaxes_)
        return;
    const int chosen = works::classAtEntry(open_.worksClass, gclb_->currentIndex());
    taxtxt_->setText(num::numberText(ruleTaxes_->of(chosen, place)));
}

fees::FeeParameters qfcalc1::parameters() const
{
    // Starts from the defaults so that fields without a control here keep a value. Hidden controls
    // are read too: when estimateKind is not 1, kdxs_ has no entries and gives an empty text.
    fees::FeeParameters p = fees::FeeParameters::defaults(settings_, open_);
    p.chosenClass = works::classAtEntry(open_.worksClass, gclb_->currentIndex());
    p.classText = gclb_->currentText();
    p.regionIndex = gcdq_->currentIndex();
    p.regionText = gcdq_->currentText();
    // A typed text that matches no entry is no band (-1).
    p.distanceText = gcjl_->currentText();
    p.distanceIndex = gcjl_->findText(p.distanceText);
    p.expansionText = kdxs_->currentText();
    p.island = check2_->isChecked();
    p.tug = check3_->isChecked();
    p.taxText = taxtxt_->text();
    return p;
}

void qfcalc1::continueClicked()
{
    // One snapshot is checked and then handed over, so the run gets the very values that passed. A
    // refusal leaves the page open with run_ unchanged.
    const fees::FeeParameters p = parameters();
    if (p.distanceIndex < 0) {
        prompter_.message(QStringLiteral("施工单位基地距工程所在地距离只能从列表中选择！"));
        gcjl_->setFocus();
        return;
    }
    if (const num::Typed tax = p.taxRate(); !tax) {
        numberbox::refuse(prompter_, taxtxt_, tax.refusal);
        return;
    }
    // Stays set when this page closes; runFeeDialog() clears it at the end.
    task_.allowDeactivate = true;
    run_.params = p;
    accept();
}

// Unload, whoever closes the page: the fee task ends.
void qfcalc1::done(int result)
{
    // accept(), reject(), Esc and the close box all come through done(). After Continue the task
    // goes on with page 2, so curTask is kept.
    if (result != Accepted)
        task_.curTask = 0;
    QDialog::done(result);
}
