#include "estimate/ui/newfile.h"

#include "common/appsettings.h"
#include "common/errorreport.h"
#include "common/inputfilters.h"
#include "common/numtext.h"
#include "common/openproject.h"
#include "common/prompter.h"
#include "common/taskstate.h"
#include "common/textlimits.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "common/ui/notavailable.h"
#include "common/ui/numberbox.h"
#include "estimate/entrybuffer.h"
#include "estimate/ui/bookqueries.h"
#include "estimate/ui/gjbmodi.h"
#include "estimate/ui/pagereg.h"
#include "estimate/ui/tjcx.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaMethod>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kNumberPrompt = QStringLiteral("请输入定额号,然后按“回车”键");
const QString kQuantityPrompt = QStringLiteral("请输入工程量，然后按“回车”键");
const QString kNamePrompt = QStringLiteral("修改名称,按“回车”键继续");
const QString kTableNoCaption = QStringLiteral("估价表序号: ");
const QString kNoUnitCaption = QStringLiteral("工程量（  ）");

bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}


const entry::QuotaSource kLibraries[] = {entry::QuotaSource::Standard, entry::QuotaSource::Reference,
                                         entry::QuotaSource::Related, entry::QuotaSource::SelfCompiled};

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(twipsToPixels(1455), twipsToPixels(255) + 6);
    return button;
}

} // namespace

newfile::newfile(AppSettings& settings, OpenProject& open, TaskState& task, pricing::PricingState& pricing,
                 entry::EntryBuffer& buffer, Prompter& prompter, QWidget* parent)
    : QDialog(parent), settings_(settings), open_(open), task_(task), pricing_(pricing), prompter_(prompter),
      buffer_(buffer), entry_(settings, open, task, pricing, buffer, prompter)
{
    // A temporary table opens in the editor, which discards it when cancelled.
    tableEditor_ = [this](int number) {
        return GjbModi::edit(settings_, open_, task_, prompter_, pricing_, codeLookup_, entry_.sources().project,
                             number, editor::TableOrigin::New, buffer_.tempItemMode, parentWidget(), selfQuotaWriter_);
    };
    setObjectName(QStringLiteral("newfile"));
    setWindowTitle(QStringLiteral("定额输入"));
    // A fixed window without close box or maximise button: it is left through "&R.返 回".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(false);
    buildControls();
}

newfile::~newfile() = default;

void newfile::buildControls()
{
    setFont(songtiFont(10.5));
    setStyleSheet(QStringLiteral("QLabel#Label1, QLabel#Label2, QLabel#gjblbl, QLabel#gcllbl,"
                                 " QLineEdit#deh, QLineEdit#gcl, QLineEdit#mc { color: blue; }"));

    auto* frame1 = new QFrame(this);
    frame1->setObjectName(QStringLiteral("SSFrame1"));
    frame1->setFrameShape(QFrame::Panel);
    frame1->setFrameShadow(QFrame::Raised);

    auto* label1 = new QLabel(QStringLiteral("定额号:"), frame1);
    label1->setObjectName(QStringLiteral("Label1"));
    deh_ = new QLineEdit(frame1);
    deh_->setObjectName(QStringLiteral("deh"));
    deh_->setFixedWidth(twipsToPixels(855));
    gjblbl_ = new QLabel(frame1);
    gjblbl_->setObjectName(QStringLiteral("gjblbl"));
    gcllbl_ = new QLabel(kNoUnitCaption, frame1);
    gcllbl_->setObjectName(QStringLiteral("gcllbl"));
    gcllbl_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    gcl_ = new QLineEdit(QStringLiteral("0"), frame1);
    gcl_->setObjectName(QStringLiteral("gcl"));
    // Wide enough for a quantity of 11 whole digits.
    gcl_->setFixedWidth(std::max(twipsToPixels(855), gcl_->fontMetrics().horizontalAdvance(QString(11, QLatin1Char('9'))) + 16));
    auto* label2 = new QLabel(QStringLiteral("  名称:"), frame1);
    label2->setObjectName(QStringLiteral("Label2"));
    mc_ = new QLineEdit(frame1);
    mc_->setObjectName(QStringLiteral("mc"));
    formhelpers::limitWidth(mc_, textlimits::kTableName);
    delist_ = new QListWidget(frame1);
    delist_->setObjectName(QStringLiteral("delist"));
    delist_->setCursor(Qt::PointingHandCursor);

    auto* grid = new QGridLayout(frame1);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->addWidget(label1, 0, 0);
    grid->addWidget(deh_, 0, 1);
    grid->addWidget(gjblbl_, 0, 2);
    grid->addWidget(gcllbl_, 0, 3);
    grid->addWidget(gcl_, 0, 4);
    grid->addWidget(label2, 1, 0);
    grid->addWidget(mc_, 1, 1, 1, 4);
    grid->addWidget(delist_, 2, 0, 1, 5);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(3, 1);

    db_ = new QLabel(this);
    db_->setObjectName(QStringLiteral("db"));
    db_->setFrameShape(QFrame::Panel);
    db_->setFrameShadow(QFrame::Sunken);
    db_->setMinimumHeight(twipsToPixels(495) - 4);

    auto* frame2 = new QFrame(this);
    frame2->setObjectName(QStringLiteral("SSFrame2"));
    frame2->setFrameShape(QFrame::Panel);
    frame2->setFrameShadow(QFrame::Raised);
    pgREG_ = makeButton(frame2, "pgREG", QStringLiteral("&A.页面查询"));
    pgREG_->setStyleSheet(QStringLiteral("QPushButton { color: green; }"));
    condREG_ = makeButton(frame2, "condREG", QStringLiteral("&B.条件查询"));
    auto* command3 = makeButton(frame2, "Command3", QStringLiteral("&G.临时估价表"));
    auto* command4 = makeButton(frame2, "Command4", QStringLiteral("&H.估价表复制"));
    auto* column2 = new QVBoxLayout(frame2);
    column2->addStretch();
    for (QPushButton* b : {pgREG_, condREG_, command3, command4})
        column2->addWidget(b, 0, Qt::AlignHCenter);
    column2->addStretch();

    auto* frame4 = new QFrame(this);
    frame4->setObjectName(QStringLiteral("SSFrame4"));
    frame4->setFrameShape(QFrame::Panel);
    frame4->setFrameShadow(QFrame::Raised);
    djinpcmd_ = makeButton(frame4, "djinpcmd", QString());
    modcmd_ = makeButton(frame4, "modcmd", QString());
    combo1_ = new QComboBox(frame4);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    for (entry::QuotaSource source : kLibraries)
        combo1_->addItem(entry::quotaBookCaption(source));
    combo1_->setFixedWidth(twipsToPixels(1455));
    whsele_ = makeButton(frame4, "WHSELE", QString());
    auto* column4 = new QVBoxLayout(frame4);
    column4->addStretch();
    for (QWidget* w : std::initializer_list<QWidget*>{djinpcmd_, modcmd_, combo1_, whsele_})
        column4->addWidget(w, 0, Qt::AlignHCenter);
    column4->addStretch();

    auto* contcmd = new QPushButton(QStringLiteral("&C.继 续"), this);
    contcmd->setObjectName(QStringLiteral("contcmd"));
    contcmd->setFixedSize(twipsToPixels(975), twipsToPixels(375));
    auto* retcmd = new QPushButton(QStringLiteral("&R.返 回"), this);
    retcmd->setObjectName(QStringLiteral("retcmd"));
    retcmd->setFixedSize(twipsToPixels(975), twipsToPixels(375));

    auto* left = new QVBoxLayout;
    left->addWidget(frame1, 1);
    left->addWidget(db_);
    auto* right = new QVBoxLayout;
    right->addWidget(frame2, 1);
    right->addWidget(frame4, 1);
    auto* bottomButtons = new QHBoxLayout;
    bottomButtons->addWidget(contcmd);
    bottomButtons->addWidget(retcmd);
    right->addLayout(bottomButtons);
    auto* main = new QHBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 4);
    main->addLayout(left, 3);
    main->addLayout(right, 1);
    setFixedSize(twipsToPixels(8715), twipsToPixels(5070));

    for (QLineEdit* box : {deh_, gcl_, mc_})
        box->installEventFilter(this);

    // The number box keeps what is typed: the lookup reads it (full-width
    // digits as theirs) and refuses what is no quota number.
    connect(mc_, &QLineEdit::textChanged, this, [this](const QString& text) { buffer_.curItemName = text.trimmed(); });
    connect(combo1_, &QComboBox::activated, this, &newfile::chooseLibrary);
    connect(pgREG_, &QPushButton::clicked, this, &newfile::openFinder);
    connect(condREG_, &QPushButton::clicked, this, &newfile::openConditionQuery);
    connect(command3, &QPushButton::clicked, this, &newfile::openTemporaryTable);
    connect(command4, &QPushButton::clicked, this, &newfile::copyTable);
    connect(djinpcmd_, &QPushButton::clicked, this, [this] {
        settings_.priceInputMode = settings_.priceInputMode == 1 ? 2 : 1;
        refreshCaptions();
        if (quantityFocus_)
            gcl_->setFocus(Qt::OtherFocusReason);
        if (nameFocus_)
            mc_->setFocus(Qt::OtherFocusReason);
    });
    connect(modcmd_, &QPushButton::clicked, this, [this] {
        settings_.entryEditMode = settings_.entryEditMode == 1 ? 2 : 1;
        refreshCaptions();
    });
    connect(whsele_, &QPushButton::clicked, this, [this] {
        open_.offshoreWorks = !open_.offshoreWorks;
        refreshCaptions();
    });
    connect(contcmd, &QPushButton::clicked, this, &newfile::continueEntry);
    connect(retcmd, &QPushButton::clicked, this, &newfile::close);
}

// Each toggle names the mode in force.
void newfile::refreshCaptions()
{
    djinpcmd_->setText(settings_.priceInputMode == 1 ? QStringLiteral("&D.有单价输入") : QStringLiteral("&D.无单价输入"));
    modcmd_->setText(settings_.entryEditMode == 1 ? QStringLiteral("&E.录入不编辑") : QStringLiteral("&E.录入编辑"));
    whsele_->setText(open_.offshoreWorks ? QStringLiteral("&F.外海工程") : QStringLiteral("&F.内海工程"));
}

void newfile::setPrompt(const QString& text)
{
    db_->setText(text);
}

bool newfile::load(const QSqlDatabase& project)
{
    Status opened = entry_.open(project);
    if (!opened.ok()) {
        // Its files went with the working folder: the folder is named, not them.
        const QString cause = QFileInfo(settings_.workDir).isDir()
                                  ? QStringLiteral("请检查工作目录中的单价文件和用户库。")
                                  : workFolderGoneText(settings_.workDir);
        showErrorMessage(prompter_, opened, QStringLiteral("定额输入所需的文件未能打开，不能输入定额。") + cause);
        return false;
    }
    task_.allowDeactivate = false;
    quantityConfirmed_ = false;
    combo1_->setCurrentIndex(0);
    chooseLibrary(0);
    refreshCaptions();
    showTableNumber();
    return true;
}

void newfile::showTableNumber()
{
    gjblbl_->setText(kTableNoCaption + QString::number(buffer_.curItemNo));
}

void newfile::refreshTableNumber()
{
    if (closing_ || !entry_.isOpen())
        return;
    if (Status numbered = entry_.refreshTableNumber(); !numbered.ok())
        showErrorMessage(prompter_, numbered, QStringLiteral("估价表序号未能从工程文件读出，请返回后重新输入定额。"));
    showTableNumber();
}

void newfile::chooseLibrary(int index)
{
    if (index < 0 || index >= int(std::size(kLibraries)))
        return;
    entry_.setSource(kLibraries[index]);
    pgREG_->setEnabled(true);
    condREG_->setEnabled(kLibraries[index] == entry::QuotaSource::Standard);
}

void newfile::setQuotaNumber(const QString& number)
{
    deh_->setText(inputfilters::filterDigitText(number));
    deh_->setFocus(Qt::OtherFocusReason);
}

bool newfile::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == deh_) {
        if (event->type() == QEvent::FocusIn) {
            setPrompt(kNumberPrompt);
            quantityFocus_ = false;
            nameFocus_ = false;
        } else if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Leaving the window (another window, a menu) is no lookup.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !busy_ && !closing_)
                QTimer::singleShot(0, this, &newfile::lookUp);
        } else if (event->type() == QEvent::KeyPress && !deh_->text().isEmpty()) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (isEnter(key)) {
                gcl_->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    } else if (watched == gcl_) {
        if (event->type() == QEvent::FocusIn) {
            setPrompt(kQuantityPrompt);
            quantityFocus_ = true;
            QTimer::singleShot(0, gcl_, &QLineEdit::selectAll);
        } else if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
            confirmQuantity();
            return true;
        }
    } else if (watched == mc_) {
        if (event->type() == QEvent::FocusIn) {
            setPrompt(kNamePrompt);
            nameFocus_ = true;
        } else if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
            confirmName();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void newfile::lookUp()
{
    if (busy_ || closing_)
        return;
    const QString typed = deh_->text().trimmed();
    if (!pendingQuotaSettled(typed))
        return;
    busy_ = true;
    delist_->clear();
    deh_->setText(typed);
    const entry::LookupOutcome out = entry_.lookup(deh_->text());
    switch (out.kind) {
    case entry::LookupOutcome::Kind::Found:
        mc_->setText(out.name);
        gcllbl_->setText(out.unitLabel);
        delist_->addItems(out.infoLines);
        gcl_->setFocus(Qt::OtherFocusReason);
        mc_->setEnabled(false);
        break;
    case entry::LookupOutcome::Kind::NotFound:
        if (out.clearNumberBox)
            deh_->clear();
        deh_->setFocus(Qt::OtherFocusReason);
        break;
    case entry::LookupOutcome::Kind::Refused:
    case entry::LookupOutcome::Kind::Failed:
        deh_->setFocus(Qt::OtherFocusReason);
        break;
    case entry::LookupOutcome::Kind::Cleared:
        break;
    }
    busy_ = false;
}

bool newfile::pendingQuotaSettled(const QString& typed)
{
    const int pending = entry_.pendingQuota();
    if (pending == 0)
        return true;
    // The same number left as it was: nothing to look up again, and the
    // quota keeps what its dialog gave it.
    if (typed == QString::number(pending))
        return false;
    busy_ = true;
    const Prompter::Answer answer =
        prompter_.ask(QStringLiteral("定额%1已输入，尚未写入估价表，是否写入？").arg(pending), Prompter::Buttons::YesNo,
                      Prompter::Answer::Yes);
    busy_ = false;
    if (answer != Prompter::Answer::Yes)
        return true; // dropped by the user's own word; the lookup clears it
    busy_ = true;
    const entry::EntryStep step = entry_.confirmName(QString::number(pending), gcl_->text());
    busy_ = false;
    if (step.kind != entry::EntryStep::Kind::Written) {
        // Not written (told): the quota stays, waiting for its name.
        busy_ = true;
        deh_->setText(QString::number(pending));
        busy_ = false;
        focusName();
        return false;
    }
    handOver(step);
    // The number typed meanwhile is looked up as typed.
    busy_ = true;
    deh_->setText(typed);
    busy_ = false;
    return true;
}

void newfile::confirmQuantity()
{
    if (busy_)
        return;
    busy_ = true;
    mc_->setEnabled(true);
    quantityConfirmed_ = true;
    quantityFocus_ = false;
    const entry::EntryStep step = entry_.DE_Proc(gcl_->text());
    busy_ = false;
    // A chapter dialog or a question that closed leaves the activation to the
    // window system, which may give it to another window: the name's Enter
    // would then go elsewhere.
    activateWindow();
    switch (step.kind) {
    case entry::EntryStep::Kind::LinesLoaded:
        // The chapter rule's notes are shown for the estimator to confirm;
        // a rule that failed leaves the name box as it was.
        if (!step.ruleFailed) {
            mc_->setText(buffer_.curItemName);
            focusName();
        }
        break;
    case entry::EntryStep::Kind::Refused:
        // A quantity refused is typed again; without a quota the number first.
        // The quantity box may have kept the focus: "继续" confirms it again.
        if (entry_.lookedUp()) {
            gcl_->setFocus(Qt::OtherFocusReason);
            quantityFocus_ = true;
            gcl_->selectAll();
        } else {
            deh_->setFocus(Qt::OtherFocusReason);
        }
        break;
    case entry::EntryStep::Kind::Written:
        handOver(step);
        break;
    case entry::EntryStep::Kind::Nothing:
    case entry::EntryStep::Kind::Failed:
        break;
    }
    task_.allowDeactivate = false;
}

// The name box takes the focus, and with it the name's prompt and the flag
// by which C.继 续 confirms the name. They are set here, not left to the box's
// focus event: after a chapter dialog the window is not yet active again, and
// the event comes late or not at all.
void newfile::focusName()
{
    mc_->setFocus(Qt::OtherFocusReason);
    setPrompt(kNamePrompt);
    nameFocus_ = true;
}

void newfile::confirmName()
{
    if (busy_)
        return;
    if (deh_->text().trimmed().isEmpty()) {
        deh_->setFocus(Qt::OtherFocusReason);
        return;
    }
    nameFocus_ = false;
    busy_ = true;
    const entry::EntryStep step = entry_.confirmName(deh_->text(), gcl_->text());
    busy_ = false;
    if (step.kind == entry::EntryStep::Kind::Written)
        handOver(step);
    else if (step.kind == entry::EntryStep::Kind::Refused)
        (entry_.lookedUp() ? static_cast<QWidget*>(gcl_) : deh_)->setFocus(Qt::OtherFocusReason);
    task_.allowDeactivate = false;
}

void newfile::handOver(const entry::EntryStep& step)
{
    if (!step.editorWanted) {
        emit tableWritten(step.table);
        readyForNextNumber();
        return;
    }
    // Mode 2 opens the new table in the estimate-table editor.
    editNewTable(step.table);
}

bool newfile::editNewTable(int number, int tempItemMode)
{
    buffer_.tempItemMode = tempItemMode;
    task_.allowDeactivate = true;
    hide();
    const bool kept = GjbModi::edit(settings_, open_, task_, prompter_, pricing_, codeLookup_,
                                    entry_.sources().project, number,
                                    editor::TableOrigin::New, tempItemMode, parentWidget(), selfQuotaWriter_);
    task_.allowDeactivate = false;
    buffer_.tempItemMode = 0;
    if (kept) {
        nextItemEntry();
    } else {
        show();
        deh_->setFocus(Qt::OtherFocusReason);
    }
    return kept;
}

void newfile::nextItemEntry()
{
    const entry::EntryStep step = entry_.NextItemEntry();
    emit tableWritten(step.table);
    readyForNextNumber();
}

void newfile::tableCopied()
{
    entry_.prepareNextEntry();
    readyForNextNumber();
}

void newfile::readyForNextNumber()
{
    show();
    // A chapter dialog or a question that closed may have left another window
    // active; the number's Enter looks the quota up as the focus leaves the
    // box, which only happens in the active window.
    activateWindow();
    busy_ = true; // emptying the number box is no lookup
    deh_->clear();
    mc_->clear();
    gcl_->setText(QStringLiteral("0"));
    refreshTableNumber();
    gcllbl_->setText(kNoUnitCaption);
    delist_->clear();
    deh_->setFocus(Qt::OtherFocusReason);
    busy_ = false;
}

void newfile::continueEntry()
{
    if (deh_->text().trimmed().isEmpty())
        return;
    if (quantityFocus_ && !nameFocus_) {
        gcl_->setFocus(Qt::OtherFocusReason);
        confirmQuantity();
    } else if (nameFocus_) {
        mc_->setEnabled(true);
        mc_->setFocus(Qt::OtherFocusReason);
        confirmName();
    }
}

// "&A.页面查询": the finder of the chosen library; the window stays shown
// beneath it and takes the number it hands back into its number box.
void newfile::openFinder()
{
    const entry::QuotaBooks& books = entry_.sources().books;
    std::optional<QString> number;
    busy_ = true; // the number box losing the focus to the finder is no lookup
    task_.allowDeactivate = true;
    switch (entry_.source()) {
    case entry::QuotaSource::Standard:
        number = pagereg::pick(settings_, task_, prompter_, books.standard.database(), this);
        break;
    case entry::QuotaSource::SelfCompiled:
        if (!selfQuotaChooser_) {
            showNotAvailable(prompter_, "zbdeSELE");
        } else if (const std::optional<int> chosen = selfQuotaChooser_(this)) {
            number = QString::number(*chosen);
        }
        break;
    case entry::QuotaSource::Reference:
        if (const std::optional<int> chosen = ckdereg::pick(prompter_, books.reference.database(), this))
            number = QString::number(*chosen);
        break;
    case entry::QuotaSource::Related:
        if (const std::optional<int> chosen = xgdereg::pick(prompter_, books.related.database(), this))
            number = QString::number(*chosen);
        break;
    }
    takeFinderNumber(number);
}

// "&B.条件查询": this window makes way for the condition tree and comes back
// with the number it hands back.
void newfile::openConditionQuery()
{
    busy_ = true;
    task_.allowDeactivate = true;
    hide();
    takeFinderNumber(tjcx::pick(task_, prompter_, entry_.sources().books.standard.database(), this));
}

// A finder has closed: this window is shown again with the focus in the
// number box, which holds the number handed back (if any); the lookup runs
// when the estimator confirms it.
void newfile::takeFinderNumber(const std::optional<QString>& number)
{
    task_.allowDeactivate = false;
    show();
    raise();
    activateWindow();
    if (number)
        deh_->setText(inputfilters::filterDigitText(*number));
    deh_->setFocus(Qt::OtherFocusReason);
    busy_ = false;
}

// "&G.临时估价表": the source of the table is chosen, the table made and
// edited; however that ends, this window is shown again, ready for a number.
void newfile::openTemporaryTable()
{
    // The temporary table takes the quantity typed; one that is none is named.
    const num::Typed quantity =
        num::readTyped(gcl_->text(), num::Field::signedAmount(QStringLiteral("工程量")).orEmpty(0));
    if (!quantity) {
        numberbox::refuse(prompter_, gcl_, quantity.refusal);
        return;
    }
    busy_ = true;
    task_.allowDeactivate = true;
    hide();
    lsgjb_NF chooser(this);
    chooser.exec();
    TempTableRoute route(settings_, open_, task_, prompter_, entry_, tableEditor_, this);
    route.setSelfQuotaChooser(selfQuotaChooser_);
    const TempTableRoute::Outcome outcome = route.run(chooser.choice(), *quantity.value);
    task_.allowDeactivate = false;
    busy_ = false;
    switch (outcome) {
    case TempTableRoute::Outcome::Untouched:
        takeFinderNumber(std::nullopt);
        break;
    case TempTableRoute::Outcome::Kept:
        nextItemEntry();
        break;
    case TempTableRoute::Outcome::Dropped:
        // The buffer held the temporary table: nothing of it may be written
        // with the number that was in the box before.
        entry_.lookup(QString());
        readyForNextNumber();
        break;
    }
    raise();
    activateWindow();
}

void newfile::openNotAvailable(const char* window)
{
    task_.allowDeactivate = true;
    showNotAvailable(prompter_, window);
    task_.allowDeactivate = false;
}

void newfile::copyTable()
{
    if (!isSignalConnected(QMetaMethod::fromSignal(&newfile::copyRequested))) {
        openNotAvailable("GjbModi");
        return;
    }
    task_.allowDeactivate = true;
    hide();
    emit copyRequested(buffer_.curItemNo);
}

void newfile::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || task_.allowDeactivate || closing_)
        return;
    if (isActiveWindow()) {
        if (!quantityConfirmed_)
            deh_->setFocus(Qt::ActiveWindowFocusReason);
        refreshCaptions();
    } else if (isVisible() && !QApplication::activeModalWidget()) {
        // The window is not modal: the beep only warns that the entry is left.
        prompter_.beep();
    }
}

void newfile::unload()
{
    if (closing_)
        return;
    closing_ = true;
    entry_.close();
    emit closed();
}

void newfile::closeEvent(QCloseEvent* event)
{
    unload();
    QDialog::closeEvent(event);
}

// The window has no close box and is left by "&R.返 回": Esc does nothing.
void newfile::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// A dialog ended by done() (reject, accept) gets no close event; the unload
// runs all the same, so no task is left set behind it.
void newfile::done(int result)
{
    unload();
    QDialog::done(result);
}
