/*
 * Implements the editor of the supplementary rule and its two dialogs for rates by distance band.
 * load() copies the stored rule into rule_, typing writes accepted values there at once, and ok()
 * checks the whole rule and saves it; the band dialogs work on the same rule by reference. Rate
 * and band texts that cannot be read are held in pending_, and moving to another category, opening
 * or closing a band dialog and saving all stop on them. Parts of the library that did not load
 * have their boxes disabled. The task's dataChanged flag carries the news of labour prices to the
 * saving step.
 */
#include "libraries/ui/ruleeditor.h"

#include "common/appsettings.h"
#include "common/errorreport.h"
#include "common/numtext.h"
#include "common/prompter.h"
#include "common/rulefile.h"
#include "common/taskstate.h"
#include "common/worksclass.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "common/ui/formmsg.h"
#include "common/ui/numberbox.h"
#include "fees/feecategories.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace rulelibrary;

namespace {

const QColor kDarkRed(128, 0, 0);

QLabel* coloured(const QString& text, const QColor& colour, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    return label;
}

QString shown(double value, int decimals)
{
    return num::format(value, decimals);
}

} // namespace

QF_bcEdit::QF_bcEdit(AppSettings& settings, TaskState& task, Prompter& prompter, Opener opener, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      settings_(settings), task_(task), prompter_(prompter), opener_(opener), runDialog_([](QDialog& d) { d.exec(); })
{
    using formhelpers::box;
    using formhelpers::label;
    setObjectName(QStringLiteral("QF_bcEdit"));
    setWindowTitle(QStringLiteral("补充规定编辑"));
    setFont(songtiFont(10.5));

    mc_ = box("mc", this);
    bbrq_ = box("bbrq", this);
    formhelpers::limitWidth(mc_, kTextWidth);
    formhelpers::limitWidth(bbrq_, kTextWidth);
    auto* top = new QGridLayout;
    top->addWidget(label("Label1", QStringLiteral("补充规定名称"), this), 0, 0);
    top->addWidget(mc_, 0, 1, 1, 2);
    top->addWidget(label("Label2", QStringLiteral("颁布日期"), this), 1, 0);
    top->addWidget(bbrq_, 1, 1);
    top->addWidget(label("Label3", QStringLiteral("年－月－日"), this), 1, 2);

    // Frame2: labour prices, tax and profit rates, class 3 and class 4 side by side.
    auto* frame2 = new QGroupBox(this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* g2 = new QGridLayout(frame2);
    g2->addWidget(new QLabel(works::className(works::kClass3), frame2), 0, 1, Qt::AlignCenter);
    g2->addWidget(new QLabel(works::className(works::kClass4), frame2), 0, 2, Qt::AlignCenter);
    int row = 1;
    // Adds one caption with a class 3 and a class 4 box. The pointers come in by reference, so the
    // new boxes land directly in the member arrays, and row, shared with heading(), moves on by
    // one each time.
    auto pairRow = [&](const QString& caption, const char* name3, const char* name4, QLineEdit*& b3, QLineEdit*& b4) {
        g2->addWidget(new QLabel(caption, frame2), row, 0);
        b3 = box(name3, frame2);
        b4 = box(name4, frame2);
        // The boxes start at 0 because load() fills only the parts that were read; a part that
        // failed keeps this 0 in a disabled box.
        b3->setText(QStringLiteral("0"));
        b4->setText(QStringLiteral("0"));
        b3->setAlignment(Qt::AlignRight);
        b4->setAlignment(Qt::AlignRight);
        g2->addWidget(b3, row, 1);
        g2->addWidget(b4, row, 2);
        ++row;
    };
    auto heading = [&](const QString& caption) {
        g2->addWidget(coloured(caption, QColor(0, 0, 128), frame2), row++, 0, 1, 3);
    };
    heading(QStringLiteral("人工基价（元）"));
    const char* labourNames[3][2] = {{"rg1", "rg2"}, {"cy1", "cy2"}, {"sj1", "sj2"}};
    const QString labourCaptions[3] = {QStringLiteral("人工"), QStringLiteral("船员"), QStringLiteral("司机、机械使用工")};
    // The first name of each pair belongs to class 3 and the second to class 4, so i = 1 makes cy1
    // and cy2 for the same kind of labour.
    for (int i = 0; i < 3; ++i)
        pairRow(labourCaptions[i], labourNames[i][0], labourNames[i][1], labour_[works::kClass3][static_cast<size_t>(i)],
                labour_[works::kClass4][static_cast<size_t>(i)]);
    heading(QStringLiteral("税率（%）"));
    const char* taxNames[3][2] = {{"slsq1", "slsq2"}, {"slxc1", "slxc2"}, {"slxcw1", "slxcw2"}};
    const QString taxCaptions[3] = {QStringLiteral("市区"), QStringLiteral("县城镇"), QStringLiteral("市区、县城镇外")};
    for (int i = 0; i < 3; ++i)
        pairRow(taxCaptions[i], taxNames[i][0], taxNames[i][1], taxes_[works::kClass3][static_cast<size_t>(i)],
                taxes_[works::kClass4][static_cast<size_t>(i)]);
    heading(QStringLiteral("利润率（%）"));
    pairRow(QStringLiteral("利润"), "jhlr1", "jhlr2", profits_[works::kClass3][0], profits_[works::kClass4][0]);
    pairRow(QStringLiteral("大型土石方工程填料价值"), "tsflr1", "tsflr2", profits_[works::kClass3][1],
            profits_[works::kClass4][1]);

    // Frame1: the rates of the chosen category.
    qfgcmc_ = new QComboBox(this);
    qfgcmc_->setObjectName(QStringLiteral("qfgcmc"));
    qfgcmc_->setFont(QFont(QStringLiteral("Arial"), 10));
    auto* frame1 = new QGroupBox(QStringLiteral("补充规定费率编辑"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* g1 = new QGridLayout(frame1);
    g1->addWidget(new QLabel(works::className(works::kClass3), frame1), 0, 1, Qt::AlignCenter);
    g1->addWidget(new QLabel(works::className(works::kClass4), frame1), 0, 2, Qt::AlignCenter);
    struct RateRow {
        int kind;
        const char* caption;
        QColor colour;
    };
    const QColor blue(0, 0, 255), navy(0, 0, 128), teal(0, 128, 128);
    const RateRow rows[] = {{Lsssh, "临时设施费(%)", navy}, {Dyy, "冬、雨、夜费(%)", blue},
                            {Clby, "材料二次搬运费(%)", blue}, {Sgfz, "施工辅助费(%)", blue},
                            {Jtc, "进退场费(%)", blue},       {Xcgl, "外海拖船费(%)", navy},
                            {Qygl, "企业管理费(%)", teal},     {Cw, "财务费用(%)", teal}};
    // The counter starts again for the second grid, whose row 0 holds the class names.
    row = 1;
    for (const RateRow& r : rows) {
        g1->addWidget(coloured(QString::fromUtf8(r.caption), r.colour, frame1), row, 0);
        // These two kinds have rates by distance band, so they get a button to a dialog of their
        // own in place of boxes. Their entries in rateBoxes_ are never set here, which is why the
        // loops over the boxes test for null.
        if (r.kind == Jtc || r.kind == Qygl) {
            QPushButton* b = formhelpers::button(r.kind == Jtc ? "command3" : "SSCommand1",
                                                 r.kind == Jtc ? QStringLiteral("&E.编辑") : QStringLiteral("&M.编辑"), frame1);
            (r.kind == Jtc ? command3_ : ssCommand1_) = b;
            g1->addWidget(b, row, 1, 1, 2);
        } else {
            // Class 3 in the first column (boxes "dyyf1"...), class 4 in the second ("dyyf2").
            for (int column = 1; column <= kClasses; ++column) {
                const int cls = kRuleClasses[static_cast<size_t>(column - 1)];
                // The byte array is a named local so that the pointer taken from it stays valid
                // during the call that makes the box.
                const QByteArray name = (kindStem(r.kind) + QStringLiteral("f") + QString::number(column)).toLatin1();
                QLineEdit* b = box(name.constData(), frame1);
                b->setText(QStringLiteral("0"));
                b->setAlignment(Qt::AlignRight);
                rateBoxes_[cls][static_cast<size_t>(r.kind)] = b;
                g1->addWidget(b, row, column);
                // "三类工程的冬、雨、夜费率": the box as the user knows it.
                const QString what = works::className(cls) + QStringLiteral("的")
                                     + QString::fromUtf8(r.caption).remove(QStringLiteral("(%)")) + QStringLiteral("率");
                // The lambda copies its captures because the row table and the loop variables are
                // gone when the user types. category() is asked at each keystroke, so the rate
                // goes to the category then shown. A text that is not accepted changes nothing in
                // the rule and stays noted in pending_.
                connect(b, &QLineEdit::textEdited, this, [this, b, cls, what, kind = r.kind](const QString& text) {
                    if (const std::optional<double> rate = pending_.typed(b, text, percentField(what)))
                        typeRate(rule_, cls, category(), kind, *rate);
                });
            }
        }
        ++row;
    }

    command1_ = formhelpers::button("Command1", QStringLiteral("&O.确定"), this);
    command2_ = formhelpers::button("Command2", QStringLiteral("&X.取消"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(command1_);
    buttons->addWidget(command2_);

    auto* left = new QVBoxLayout;
    left->addLayout(top);
    left->addWidget(frame2);
    left->addStretch();
    auto* right = new QVBoxLayout;
    auto* choice = new QHBoxLayout;
    choice->addWidget(label("Label4", QStringLiteral("工程类型选择"), this));
    choice->addWidget(qfgcmc_, 1);
    right->addLayout(choice);
    right->addWidget(frame1);
    right->addStretch();
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right);

    // Typed amounts and texts go into the rule; the labour prices raise DataChanged.
    for (int cl : kRuleClasses) {
        // These connections use textEdited, which setText() does not raise, so filling the boxes
        // from a rule does not write the shown, possibly rounded, text back into it.
        for (size_t i = 0; i < 3; ++i) {
            // A labour price re-prices every ship and machine: it is read as
            // typed, and OK refuses one that is no price naming its box.
            connect(labour_[cl][i], &QLineEdit::textEdited, this, [this, cl, i](const QString& text) {
                typeAmount(rule_.labour[cl][i], text);
                task_.dataChanged = true;
            });
            // Taxes and profits, unlike the labour prices above, leave dataChanged alone.
            connect(taxes_[cl][i], &QLineEdit::textEdited, this,
                    [this, cl, i](const QString& text) { typeAmount(rule_.taxes[cl][i], text); });
        }
        for (size_t i = 0; i < 2; ++i)
            connect(profits_[cl][i], &QLineEdit::textEdited, this,
                    [this, cl, i](const QString& text) { typeAmount(rule_.profits[cl][i], text); });
    }
    connect(mc_, &QLineEdit::textEdited, this, [this](const QString& text) { typeText(rule_.name, text); });
    connect(bbrq_, &QLineEdit::textEdited, this, [this](const QString& text) { typeText(rule_.date, text); });
    // Runs after all the boxes are made, since findChildren() finds only what exists by then; it
    // also reaches those inside the two frames.
    for (QLineEdit* b : findChildren<QLineEdit*>())
        b->installEventFilter(this);

    // A rate refused where it was typed keeps its category shown.
    connect(qfgcmc_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The combo box has already moved when this runs. Filling the boxes now would overwrite
        // the refused text, so the choice is put back to the category it belongs to. The signal is
        // blocked meanwhile, or restoring the index would enter this handler again.
        if (pending_.refuse(prompter_)) {
            QSignalBlocker quiet(qfgcmc_);
            qfgcmc_->setCurrentIndex(shownCategory_);
            return;
        }
        shownCategory_ = index;
        fillRateBoxes();
    });
    connect(command3_, &QPushButton::clicked, this, &QF_bcEdit::command3);
    connect(ssCommand1_, &QPushButton::clicked, this, &QF_bcEdit::ssCommand1);
    connect(command1_, &QPushButton::clicked, this, &QF_bcEdit::ok);
    connect(command2_, &QPushButton::clicked, this, &QF_bcEdit::cancel);
}

// Reads the rule and fills the controls: first values, then which parts may be edited, then the
// category list with its rates. False means that nothing could be read and the message has been
// shown; a partly readable library still gives true.
bool QF_bcEdit::load()
{
    const Result<QString> path = rulefile::path(settings_);
    // A failed path is passed on as the result's status, so the one check below reports both kinds
    // of failure.
    Result<LoadedRule> loaded = path.ok() ? loadRule(*path) : Result<LoadedRule>(path.status());
    if (!loaded.ok()) {
        showErrorMessage(prompter_, loaded.status(), QStringLiteral("补充规定库无法读取。"));
        return false;
    }
    rule_ = loaded->rule;
    const auto cell = [](const Amount& a) { return num::generalText(a.value); };
    if (rule_.isLoaded(Part::Info)) {
        // Two decimals are for display only. The rule keeps the stored value until the user types
        // in the box.
        for (int cls : kRuleClasses)
            for (size_t i = 0; i < 3; ++i)
                labour_[cls][i]->setText(shown(rule_.labour[cls][i].value, 2));
        // The labour prices were filled from a stored rule: saving applies them.
        task_.dataChanged = true;
        mc_->setText(rule_.name.value);
        bbrq_->setText(rule_.date.value);
    }
    for (int cl : kRuleClasses) {
        for (size_t i = 0; i < 3; ++i) {
            if (rule_.isLoaded(Part::Taxes))
                taxes_[cl][i]->setText(cell(rule_.taxes[cl][i]));
            // Enabling follows the part and not the value, so a box whose part was not read cannot
            // put a typed figure into the rule.
            labour_[cl][i]->setEnabled(rule_.isLoaded(Part::Info));
            taxes_[cl][i]->setEnabled(rule_.isLoaded(Part::Taxes));
        }
        for (size_t i = 0; i < 2; ++i) {
            if (rule_.isLoaded(Part::Profits))
                profits_[cl][i]->setText(cell(rule_.profits[cl][i]));
            profits_[cl][i]->setEnabled(rule_.isLoaded(Part::Profits));
        }
        // The array also has places for the kinds edited by button, and those hold no box.
        for (QLineEdit* b : rateBoxes_[cl])
            if (b)
                b->setEnabled(rule_.isLoaded(ratesPart(cl)));
    }
    mc_->setEnabled(rule_.isLoaded(Part::Info));
    bbrq_->setEnabled(rule_.isLoaded(Part::Info));
    // One readable class is enough to open the band dialog; inside it each column is enabled by
    // its own class.
    command3_->setEnabled(rule_.isLoaded(Part::Jtc3) || rule_.isLoaded(Part::Jtc4));
    ssCommand1_->setEnabled(rule_.isLoaded(Part::Qygl3) || rule_.isLoaded(Part::Qygl4));

    // Clearing and refilling the list changes its index several times. With the signal blocked the
    // handler does not run on a half-built list, so shownCategory_ and the rate boxes are set by
    // hand below.
    QSignalBlocker quiet(qfgcmc_);
    qfgcmc_->clear();
    qfgcmc_->addItems(categoryNames());
    chooseCategory(fees::kFirstCategory);
    shownCategory_ = qfgcmc_->currentIndex();
    // Must come before the boxes are refilled, so that no refusal noted for an earlier text
    // outlives that text.
    pending_.clearAll();
    fillRateBoxes();

    if (!loaded->problems.isEmpty())
        prompter_.error(QStringLiteral("补充规定库不完整，下列内容未能读取。它们所在的部分不能编辑，确定时也不保存：\n")
                            + loaded->problems.join(QLatin1Char('\n')),
                        loaded->problems.join(QLatin1Char('\n')));
    return true;
}

int QF_bcEdit::open(AppSettings& settings, TaskState& task, Prompter& prompter, Opener opener, QWidget* parent)
{
    // The editor lives on the stack for the length of the call. A library that cannot be read
    // returns Rejected, the same value as a cancelled edit.
    QF_bcEdit editor(settings, task, prompter, opener, parent);
    if (!editor.load())
        return QDialog::Rejected;
    return editor.exec();
}

// The list holds the categories A..K from entry 0.
int QF_bcEdit::category() const
{
    // An empty list has index -1, which is taken as the first category instead of a number below
    // the range. Entry 2 gives the first category plus 2.
    return std::max(0, qfgcmc_->currentIndex()) + fees::kFirstCategory;
}

void QF_bcEdit::chooseCategory(int category)
{
    qfgcmc_->setCurrentIndex(static_cast<int>(fees::categoryIndex(category)));
}

QString QF_bcEdit::categoryText() const
{
    return qfgcmc_->currentText();
}

// Shows the chosen category's rates; the rule keeps every value as it is.
void QF_bcEdit::fillRateBoxes()
{
    // Shows three decimals of each single rate. The kinds edited by button have no box and are
    // passed over.
    const int c = category();
    for (int cls : kRuleClasses)
        for (int k = 0; k < kKinds; ++k)
            if (QLineEdit* b = rateBox(cls, k))
                b->setText(shown(singleValue(rule_.rates[cls][c][static_cast<size_t>(k)]), 3));
    // The last category shows no boxes for Clby. They are hidden in both classes while the caption
    // stays, and choosing another category brings them back.
    const bool lastCategory = c == fees::kRatedCategories;
    for (int cls : kRuleClasses)
        rateBox(cls, Clby)->setVisible(!lastCategory);
}

void QF_bcEdit::command3()
{
    // The refused rate is settled first, so the band dialog opens only over rates that the rule
    // has taken.
    if (pending_.refuse(prompter_))
        return;
    // The dark red caption marks the bands as visited. Nothing here sets it back, so it stays for
    // as long as the editor is open.
    QPalette p = command3_->palette();
    p.setColor(QPalette::ButtonText, kDarkRed);
    command3_->setPalette(p);
    // The dialog writes into rule_ by reference while the user types, so its result code is not
    // needed. It keeps the category it was opened with.
    qf_bcjtc dialog(rule_, prompter_, category(), categoryText(), this);
    runDialog_(dialog);
}

void QF_bcEdit::ssCommand1()
{
    // Works as command3() does, with the six bands of the other dialog.
    if (pending_.refuse(prompter_))
        return;
    QPalette p = ssCommand1_->palette();
    p.setColor(QPalette::ButtonText, kDarkRed);
    ssCommand1_->setPalette(p);
    qf_bcqygl dialog(rule_, prompter_, category(), categoryText(), this);
    runDialog_(dialog);
}

void QF_bcEdit::ok()
{
    // The checks run from the name, through texts never accepted, to the rule as a whole. Each one
    // that fails leaves the editor open with the typed values in place.
    if (!hasName(rule_)) {
        prompter_.message(kNameMissing, Prompter::Buttons::Ok, Prompter::Icon::Information);
        mc_->setFocus();
        return;
    }
    // A text held back here never reached the rule, so refusal() below could not see it and the
    // previous value would be saved without a word.
    if (pending_.refuse(prompter_))
        return;
    if (const Refusal refused = refusal(rule_)) {
        const int cl = refused.cls;
        const auto i = static_cast<size_t>(refused.index);
        // Finds the box that the refusal speaks of. The class and index are used only for the
        // three arrays; a refusal about the name or the date does not touch them, and whatever is
        // left is a labour price.
        QLineEdit* b = refused.box == Refusal::Box::Name     ? mc_
                       : refused.box == Refusal::Box::Date   ? bbrq_
                       : refused.box == Refusal::Box::Tax    ? taxes_[cl][i]
                       : refused.box == Refusal::Box::Profit ? profits_[cl][i]
                                                              : labour_[cl][i];
        numberbox::refuse(prompter_, b, refused.text);
        return;
    }
    const Result<QString> path = rulefile::path(settings_);
    if (!path.ok()) {
        showErrorMessage(prompter_, path.status());
        return;
    }
    const SaveFiles files{*path, settings_.workDir + QStringLiteral("zqjjk3.mdb"),
                          settings_.workDir + QStringLiteral("zqjjk4.mdb"), settings_.programDir + QStringLiteral("stb.mdb")};
    // The project header re-prices only after a labour price changed.
    const bool reprice = opener_ != Opener::ProjectHeader || task_.dataChanged;
    // The lambda is called on the spot so that the wait window lives only inside it: it is gone
    // before a message about the outcome appears. With pricing, that window also serves as the
    // progress receiver; without it, a silent one does.
    Result<SaveOutcome> saved = [&] {
        if (!reprice) {
            NullProgress none;
            return saveRule(files, rule_, false, none);
        }
        Formmsg wait(this);
        wait.show();
        return saveRule(files, rule_, true, wait);
    }();
    // On failure the editor stays open, so the user can try again without typing everything anew.
    if (!saved.ok()) {
        showErrorMessage(prompter_, saved.status(), QStringLiteral("补充规定未保存。"));
        return;
    }
    // Missing prices are a notice and not a failure: the rule is saved by now, and the editor
    // closes after the message.
    if (!saved->unpriced.isEmpty())
        prompter_.error(QStringLiteral("补充规定已保存。下列船机的组成在基价库中没有价格，计算船机基价时按 0 计：\n")
                            + saved->unpriced.join(QLatin1Char('\n')),
                        QString());
    accept();
}

void QF_bcEdit::cancel()
{
    // Nothing has to be undone: the edits live in rule_, which goes with the editor, and the
    // library is written only from ok().
    reject();
}

// Every way out (OK, cancel, Esc, the close box) unloads the editor.
void QF_bcEdit::done(int result)
{
    // The project header's flag is left standing after the editor closes; for other openers it is
    // cleared. ok() has read it by then, because accept() comes after the save.
    if (opener_ != Opener::ProjectHeader)
        task_.dataChanged = false;
    QDialog::done(result);
}

bool QF_bcEdit::eventFilter(QObject* watched, QEvent* event)
{
    // The selection is put off because the click that brings the focus would otherwise clear it at
    // once.
    if (event->type() == QEvent::FocusIn)
        if (auto* b = qobject_cast<QLineEdit*>(watched))
            formhelpers::selectAllLater(b);
    return QDialog::eventFilter(watched, event);
}

// ----- Band dialogs -------------------------------------------------------------

RuleBandDialog::RuleBandDialog(Rule& rule, Prompter& prompter, int category, const QString& categoryText,
                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      rule_(rule), prompter_(prompter), category_(category)
{
    // Only the common parts are made here. The boxes come from the derived constructors through
    // addBox(), and layOut() later gives label2_ its place.
    setFont(songtiFont(10.5));
    label2_ = formhelpers::label("Label2", categoryText, this);
}

bool RuleBandDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        if (auto* b = qobject_cast<QLineEdit*>(watched))
            formhelpers::selectAllLater(b);
    return QDialog::eventFilter(watched, event);
}

// The bands typed stay in the rule whichever way the dialog closes; one
// refused keeps it open.
void RuleBandDialog::done(int result)
{
    // Returning without the base call keeps the dialog open, and since the return button, Esc and
    // the close box all arrive here, none of them can drop a refused text.
    if (pending_.refuse(prompter_))
        return;
    QDialog::done(result);
}

std::optional<double> RuleBandDialog::typedRate(QLineEdit* box, int worksClass, const QString& band, const QString& rate)
{
    // Builds the name that a refusal shows to the user: the class, then for band "≤25" the text
    // "≤25km的" and the kind of rate.
    const QString what = works::className(worksClass) + band + QStringLiteral("km的") + rate;
    return pending_.typed(box, box->text(), percentField(what));
}

QLineEdit* RuleBandDialog::addBox(const char* name, int worksClass, int band, bool editable)
{
    QLineEdit* b = formhelpers::box(name, this);
    b->setEnabled(editable);
    b->setAlignment(Qt::AlignRight);
    b->installEventFilter(this);
    // Runs the derived class's typed(). The constructors fill the boxes with setText(), which does
    // not raise textEdited, so this is not called while the dialog is still being built.
    connect(b, &QLineEdit::textEdited, this, [this, b, worksClass, band] { typed(b, worksClass, band); });
    return b;
}

namespace {

// The distance bands of the two band dialogs, as their column heads read.
const QStringList& qyglBands()
{
    // The position in the list is the band index used in the rule, so entry 0 is "≤25" and entry 5
    // is ">1000". The texts serve both as row heads and in refusals; their order must match the
    // stored bands.
    static const QStringList bands = {QStringLiteral("≤25"),  QStringLiteral("≤100"),  QStringLiteral("≤300"),
                                      QStringLiteral("≤500"), QStringLiteral("≤1000"), QStringLiteral(">1000")};
    return bands;
}

const QStringList& jtcBands()
{
    static const QStringList bands = {QStringLiteral("≤25"), QStringLiteral(">25")};
    return bands;
}

// The common frame of both band dialogs: the category line, the column
// heads, one row per band and the return button.
void layOut(QDialog* dialog, QLabel* label2, const QStringList& bands, const std::vector<std::array<QLineEdit*, 2>>& boxes,
            const char* const (&rowNames)[6], const QString& head3, const QString& head4)
{
    // Row 0 shows the category and row 1 the column heads, so band i stands in row 2 + i and the
    // sixth band in row 7. There must be at least as many box pairs as band texts, and no more
    // than six texts.
    auto* grid = new QGridLayout;
    grid->addWidget(formhelpers::label("Label1", QStringLiteral("工程类别："), dialog), 0, 0);
    grid->addWidget(label2, 0, 1, 1, 2);
    grid->addWidget(formhelpers::label("Label3", QStringLiteral("距离（km）"), dialog), 1, 0);
    grid->addWidget(formhelpers::label("Label4", head3, dialog), 1, 1, Qt::AlignCenter);
    grid->addWidget(formhelpers::label("Label5", head4, dialog), 1, 2, Qt::AlignCenter);
    for (int i = 0; i < bands.size(); ++i) {
        grid->addWidget(formhelpers::label(rowNames[i], bands[i], dialog), 2 + i, 0);
        grid->addWidget(boxes[static_cast<size_t>(i)][0], 2 + i, 1);
        grid->addWidget(boxes[static_cast<size_t>(i)][1], 2 + i, 2);
    }
    QPushButton* back = formhelpers::button("Command1", QStringLiteral("&F.返回"), dialog);
    // Accepting goes through done(), so the return button too is held up by a refused rate.
    QObject::connect(back, &QPushButton::clicked, dialog, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(back);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

} // namespace

qf_bcqygl::qf_bcqygl(Rule& rule, Prompter& prompter, int category, const QString& categoryText, QWidget* parent)
    : RuleBandDialog(rule, prompter, category, categoryText, parent)
{
    setObjectName(QStringLiteral("qf_bcqygl"));
    setWindowTitle(QStringLiteral("企业管理费率"));
    const char* names[6][2] = {{"qygl1", "qygl11"}, {"qygl2", "qygl21"}, {"qygl3", "qygl31"},
                               {"qygl4", "qygl41"}, {"qygl5", "qygl51"}, {"qygl6", "qygl61"}};
    std::vector<std::array<QLineEdit*, 2>> boxes;
    // The loop must give one pair for each text of qyglBands(), because layOut() reads a pair for
    // every text, and the name table has six rows.
    for (int band = 0; band < kQyglStoredBands; ++band) {
        std::array<QLineEdit*, 2> pair{};
        for (size_t column = 0; column < pair.size(); ++column) {
            const int cls = kRuleClasses[column];
            // The column picks the class, so one column can be open for typing while the other,
            // whose part did not load, is disabled.
            pair[column] = addBox(names[band][column], cls, band, rule.isLoaded(qyglPart(cls)));
            pair[column]->setText(
                num::format(rule.qyglBands[cls][category][static_cast<size_t>(band)], 2));
        }
        boxes.push_back(pair);
    }
    // The object names do not run in row order: the third row is Label11 and the last one Label8.
    static const char* const rowNames[6] = {"Label6", "Label7", "Label11", "Label10", "Label9", "Label8"};
    layOut(this, label2_, qyglBands(), boxes, rowNames, works::className(works::kClass3) + QStringLiteral("(%)"),
           works::className(works::kClass4) + QStringLiteral("(%)"));
}

void qf_bcqygl::typed(QLineEdit* box, int worksClass, int band)
{
    // Without an accepted rate the band keeps its former value in the rule, and the refusal comes
    // when the dialog is closed.
    if (const std::optional<double> rate =
            typedRate(box, worksClass, qyglBands().at(band), QStringLiteral("企业管理费率")))
        typeQyglBand(rule_, worksClass, category_, band, *rate);
}

qf_bcjtc::qf_bcjtc(Rule& rule, Prompter& prompter, int category, const QString& categoryText, QWidget* parent)
    : RuleBandDialog(rule, prompter, category, categoryText, parent)
{
    setObjectName(QStringLiteral("qf_bcjtc"));
    setWindowTitle(QStringLiteral("施工队伍进退场费率"));
    const char* names[2][2] = {{"jtc1", "jtc11"}, {"jtc2", "jtc21"}};
    std::vector<std::array<QLineEdit*, 2>> boxes;
    // Two bands match the two texts of jtcBands(): up to 25 km and beyond.
    for (int band = 0; band < 2; ++band) {
        std::array<QLineEdit*, 2> pair{};
        for (size_t column = 0; column < pair.size(); ++column) {
            const int cls = kRuleClasses[column];
            pair[column] = addBox(names[band][column], cls, band, rule.isLoaded(jtcPart(cls)));
            pair[column]->setText(
                num::format(rule.jtcBands[cls][category][static_cast<size_t>(band)], 2));
        }
        boxes.push_back(pair);
    }
    // layOut() takes a table of exactly six names but reads one per band, so the four empty ones
    // are never used.
    static const char* const rowNames[6] = {"Label6", "Label7", "", "", "", ""};
    layOut(this, label2_, jtcBands(), boxes, rowNames, works::className(works::kClass3) + QStringLiteral("(%)"),
           works::className(works::kClass4) + QStringLiteral("(%)"));
}

void qf_bcjtc::typed(QLineEdit* box, int worksClass, int band)
{
    // at(band) names the same band that is written below, so a refusal and the stored value always
    // speak of one row.
    if (const std::optional<double> rate =
            typedRate(box, worksClass, jtcBands().at(band), QStringLiteral("进退场费率")))
        typeJtcBand(rule_, worksClass, category_, band, *rate);
}
