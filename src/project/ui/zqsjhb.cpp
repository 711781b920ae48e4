/*
 * Runs the dialog that merges two project files, either into a newly generated file or into one of
 * the two. The constructor fills both file boxes from the working folder and presets the new
 * file's basis from file 1; later folder, file and option changes refresh the boxes. Pressing OK
 * runs the checks in a fixed order: paths, kind, code, lock, passwords, table count, agreement of
 * the bases, and only then the merge. The password checks leave both files open under two named
 * connections, which the table count reads and which are closed before a merge starts.
 */
#include "project/ui/zqsjhb.h"

#include "common/appsettings.h"
#include "common/database.h"
#include "common/errorreport.h"
#include "common/headerstore.h"
#include "common/numtext.h"
#include "common/prompter.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "common/worksclass.h"
#include "project/filetasks.h"
#include "project/merge.h"
#include "project/newproject.h"
#include "project/password.h"
#include "project/projectlock.h"
#include "project/resultfile.h"
#include "project/unitpricefile.h"
#include "project/ui/folderlists.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QString kSameFile = QStringLiteral("不能选同一文件！");
const QString kFileUnreadable = QStringLiteral("概预算文件未能读取，请选择其他文件。");
const QString kNotMerged = QStringLiteral("文件未能合并，所有文件未作改动。");
const QString kNoFiles = QStringLiteral("没有概预算文件！");
const QString kNoCode = QStringLiteral("请输入工程代号！");
const QString kWrongPassword = QStringLiteral("密码错误！");
const QString kMergeDone = QStringLiteral("文件合并完毕，是否继续？");
const QString kTooManyTables = QStringLiteral("合并后的估价表超过512个，不能合并！");
const QString kSourceAsTarget = QStringLiteral("新文件不能覆盖参加合并的文件！");
const QString kFolderCaption1 = QStringLiteral("文件1所在目录:");
const QString kFolderCaption2 = QStringLiteral("文件2所在目录:");
// Two names let both files be open at once. checkPassword opens under them and ok() fetches the
// databases again by the same names, so the pairing of name and file must stay the same in both
// places.
const QString kConnection1 = QStringLiteral("zqsjhb-file1");
const QString kConnection2 = QStringLiteral("zqsjhb-file2");

QPalette coloured(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    // Works on a copy of the widget's palette, so the other colour roles keep their values.
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    return palette;
}

QString missingPriceFileText(int region)
{
    return QStringLiteral("工作目录中没有单价地区%1的单价文件%2。\n新文件已生成；打开它时将询问是否由模板生成该单价文件，"
                          "在此之前打包该工程时不包括单价文件。")
        .arg(region)
        .arg(unitpricefile::fileName(region));
}

// The header of the project file at `path`, read on a connection closed again.
Result<ProjectHeader> headerOf(const QString& path, const QString& connection)
{
    // Only a starting value; the block below replaces it with the header read or with the error of
    // the failed open.
    Result<ProjectHeader> header = Status::success();
    {
        // The inner block ends the life of the database handle before the connection is closed. Qt
        // expects no QSqlDatabase object to be using a connection when it is removed.
        Result<QSqlDatabase> opened = db::open(connection, path, db::Access::ReadOnly);
        header = opened.ok() ? resultfile::readHeader(*opened) : Result<ProjectHeader>(opened.status());
    }
    db::close(connection);
    return header;
}

} // namespace

zqsjhb::zqsjhb(AppSettings& state, Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      state_(state), prompter_(prompter)
{
    using namespace formhelpers;
    setObjectName(QStringLiteral("zqsjhb"));
    setWindowTitle(QStringLiteral("结果合并文件"));
    setModal(true);
    setFont(songtiFont(10.5));

    // Left column: the two file boxes and the folder lists.
    auto* label1 = label("Label1", QStringLiteral("文件1："), this);
    auto* label5 = label("Label5", QStringLiteral("文件2："), this);
    for (QLabel* l : {label1, label5})
        l->setPalette(coloured(l, QPalette::WindowText, Qt::red));
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo2_ = new QComboBox(this);
    combo2_->setObjectName(QStringLiteral("Combo2"));
    for (QComboBox* c : {combo1_, combo2_}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setPalette(coloured(c, QPalette::Text, Qt::blue));
        c->setMinimumWidth(180);
    }
    label2_ = label("Label2", kFolderCaption1, this);
    QFont underlined = songtiFont(9);
    underlined.setUnderline(true);
    label2_->setFont(underlined);
    label2_->setCursor(Qt::PointingHandCursor);
    label2_->installEventFilter(this);
    folders_ = new FolderLists(prompter_, "Drive1", "Dir1", this);
    folders_->dir()->setMinimumHeight(150);

    auto* left = new QVBoxLayout;
    left->addWidget(label1);
    left->addWidget(combo1_);
    left->addWidget(label5);
    left->addWidget(combo2_);
    left->addWidget(label2_);
    left->addWidget(folders_->dir(), 1);
    left->addWidget(folders_->drive());

    // Middle: the header of the new file (or of the receiving file, shown).
    auto* frame = new QGroupBox(QStringLiteral("文件信息"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(10.5);
    frame->setFont(arial);
    // Only the caption is red; the frame's boxes and options keep their colours.
    frame->setStyleSheet(QStringLiteral("QGroupBox::title { color: red; }"));
    // The three arrays run in parallel, and their index is the index into texts_ used throughout:
    // 0 code, 1 name, 2 unit, 3 quantity, 4 compiler, 5 reviewer, 6 date, 7 region. Reordering
    // them means changing each fixed index below.
    const char* boxNames[] = {"text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8"};
    const char* labelNames[] = {"Label3", "Label4", "Label6", "Label7", "Label8", "Label9", "Label10", "Label11"};
    const char* captions[] = {"工程代号", "工程名称", "工程计量单位", "工程计量数量",
                              "编制人",   "校核人",   "编制日期",     "单价地区"};
    auto* header = new QGridLayout(frame);
    for (int i = 0; i < 8; ++i) {
        QLabel* l = label(labelNames[i], QString::fromUtf8(captions[i]), frame);
        l->setFont(songtiFont(10.5));
        texts_[i] = box(boxNames[i], frame);
        texts_[i]->setFont(songtiFont(10.5));
        header->addWidget(l, i, 0);
        header->addWidget(texts_[i], i, 1, 1, 2);
    }
    // A second pointer to the code box texts_[0], not a further widget; clearing or setting one
    // shows in the other.
    text1_ = texts_[0];
    text1_->setPalette(coloured(text1_, QPalette::Text, Qt::blue));
    text1_->installEventFilter(this);
    texts_[3]->setText(QStringLiteral("1"));
    option1_ = new QRadioButton(QStringLiteral("工程概算"), frame);
    option1_->setObjectName(QStringLiteral("Option1"));
    option2_ = new QRadioButton(QStringLiteral("工程预算"), frame);
    option2_->setObjectName(QStringLiteral("Option2"));
    option2_->setChecked(true);
    for (QRadioButton* o : {option1_, option2_})
        o->setFont(songtiFont(10.5));
    header->addWidget(option1_, 8, 1);
    header->addWidget(option2_, 8, 2);
    QLabel* label12 = label("Label12", QStringLiteral("工程类别"), frame);
    label12->setFont(songtiFont(10.5));
    combo3_ = new QComboBox(frame);
    combo3_->setObjectName(QStringLiteral("Combo3"));
    combo3_->setFont(songtiFont(10.5));
    header->addWidget(label12, 9, 0);
    header->addWidget(combo3_, 9, 1, 1, 2);

    // Right column: the buttons and the kind of merge.
    command1_ = button("Command1", QStringLiteral("&O.确认"), this);
    command2_ = button("Command2", QStringLiteral("&X.取消"), this);
    newF_ = new QRadioButton(QStringLiteral("生成新文件"), this);
    newF_->setObjectName(QStringLiteral("newF"));
    hb1_ = new QRadioButton(QStringLiteral("合并到文件1"), this);
    hb1_->setObjectName(QStringLiteral("hb1"));
    hb2_ = new QRadioButton(QStringLiteral("合并到文件2"), this);
    hb2_->setObjectName(QStringLiteral("hb2"));
    newF_->setChecked(true);
    // An explicit group gives clearOptions a place to switch exclusivity off. The two options in
    // the frame stay outside it and exclude each other through their common parent.
    auto* group = new QButtonGroup(this);
    group->setObjectName(QStringLiteral("kinds"));
    for (QRadioButton* o : {newF_, hb1_, hb2_}) {
        group->addButton(o);
        // Uses clicked rather than toggled, because clicked is not emitted by setChecked:
        // clearOptions can uncheck the buttons without coming back into optionClicked.
        connect(o, &QRadioButton::clicked, this, [this, o] { optionClicked(o); });
    }
    auto* right = new QVBoxLayout;
    right->addWidget(command1_);
    right->addWidget(command2_);
    right->addSpacing(12);
    right->addWidget(newF_);
    right->addWidget(hb1_);
    right->addWidget(hb2_);
    right->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(frame, 1);
    layout->addLayout(right);

    connect(folders_, &FolderLists::folderChanged, this, &zqsjhb::folderChosen);
    connect(command1_, &QPushButton::clicked, this, &zqsjhb::ok);
    connect(command2_, &QPushButton::clicked, this, &QDialog::reject);

    // Loading: both file boxes on the working folder's files, both folders the
    // working folder; the date, the region in force and the classes.
    folderTarget_ = 1;
    // The signal is already connected here, but the lines below set both folders and both boxes
    // themselves, so the starting state does not depend on whether this move emits folderChanged.
    folders_->moveTo(state_.workDir);
    folder1_ = state_.workDir;
    const QStringList names = filetasks::resultFileNames(state_.workDir);
    for (QComboBox* c : {combo1_, combo2_}) {
        c->clear();
        c->addItems(names);
        // Both boxes start on the same first name, so one of them has to be changed before a merge
        // is accepted. With no files the index is -1 and the box stays empty.
        c->setCurrentIndex(names.isEmpty() ? -1 : 0);
    }
    folder2_ = folder1_;
    label2_->setText(kFolderCaption1);
    texts_[6]->setText(num::todayText());
    texts_[7]->setText(QString::number(state_.lastRegionNo));
    // The positions are used as numbers: presetFromFile1 sets index 0, 1 or 2 and mergeNewFile
    // turns it back into a class. Index 0 stands for classes 1 and 2 together.
    combo3_->addItems({QStringLiteral("一、二类工程"), QStringLiteral("三类工程"), QStringLiteral("四类工程")});
    combo3_->setCurrentIndex(0);
    resize(twipsToPixels(7455) + 240, twipsToPixels(4155) + 120);

    // A new file holds file 1's tables as they are priced: its header starts
    // from file 1's, and follows it when another file 1 is chosen.
    presetFromFile1();
    // Connected only after the boxes are filled, so loading reads file 1 once through the call
    // above. For a merge into an existing file the frame is left alone, as it shows the receiving
    // file.
    connect(combo1_, &QComboBox::currentTextChanged, this, [this] {
        if (newF_->isChecked())
            presetFromFile1();
    });
}

void zqsjhb::presetFromFile1()
{
    // The box is editable, so its text may lead to no file; the earlier preset then stays as it
    // is, without a message.
    const std::optional<QString> path = merge::sourcePath(folder1_, combo1_->currentText());
    if (!path)
        return;
    const Result<ProjectHeader> header = headerOf(*path, kConnection1);
    // A file that cannot be read is reported when the merge opens it.
    if (!header.ok())
        return;
    texts_[7]->setText(QString::number(header->djdq));
    (header->gys == 1 ? option1_ : option2_)->setChecked(true);
    // Class 3 selects index 1, class 4 selects index 2, and any other class falls to index 0.
    combo3_->setCurrentIndex(header->gclb == works::kClass3 ? 1 : header->gclb == works::kClass4 ? 2 : 0);
    // Index 0 cannot tell class 2 from class 1, and the wh value has no box in the frame. Both are
    // kept here for mergeNewFile, which writes them into the new header.
    presetClass_ = header->gclb;
    presetOffshore_ = header->wh;
}

void zqsjhb::switchFolderTarget()
{
    // Changes only which file the next folder choice applies to; the folder list itself is not
    // moved, and neither file box changes.
    folderTarget_ = folderTarget_ == 1 ? 2 : 1;
    label2_->setText(folderTarget_ == 1 ? kFolderCaption1 : kFolderCaption2);
}

void zqsjhb::folderChosen(const QString& folder)
{
    // Folders are stored with a closing slash, as in "D:/a" becoming "D:/a/"; a drive root that
    // already ends in one is left unchanged.
    const QString withSlash = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    QComboBox* box = folderTarget_ == 1 ? combo1_ : combo2_;
    const QStringList names = filetasks::resultFileNames(withSlash);
    // The folder first: refilling file 1's box presets the new file from
    // the file it then shows, in this folder.
    (folderTarget_ == 1 ? folder1_ : folder2_) = withSlash;
    // Clearing and refilling change the box's text, so for file 1 the connection made in the
    // constructor can run presetFromFile1 in the middle of these calls.
    box->clear();
    box->addItems(names);
    box->setCurrentIndex(names.isEmpty() ? -1 : 0);
}

void zqsjhb::clearOptions()
{
    QButtonGroup* group = newF_->group();
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // for the loop and restored afterwards.
    group->setExclusive(false);
    for (QRadioButton* o : {newF_, hb1_, hb2_})
        o->setChecked(false);
    group->setExclusive(true);
}

zqsjhb::Kind zqsjhb::kind() const
{
    if (newF_->isChecked())
        return NewFile;
    if (hb1_->isChecked())
        return IntoFile1;
    if (hb2_->isChecked())
        return IntoFile2;
    // Reached after clearOptions has unchecked all three buttons; ok() then returns without doing
    // anything.
    return None;
}

void zqsjhb::optionClicked(QRadioButton* option)
{
    if (combo1_->currentText() == combo2_->currentText()) {
        prompter_.message(kSameFile, Prompter::Buttons::Ok);
        // Leaves no kind chosen, so the user has to click an option again after picking different
        // files.
        clearOptions();
        return;
    }
    if (option == newF_) {
        if (combo1_->count() == 0 || combo2_->count() == 0) {
            prompter_.message(kNoFiles, Prompter::Buttons::Ok);
            return;
        }
        texts_[6]->setText(num::todayText());
        // Removes what showHeaderOf may have put there from a receiving file. Index 6 is left out
        // because it has just been given today's date; the region at index 7 is filled again by
        // presetFromFile1 when file 1 can be read.
        for (int i : {0, 1, 2, 3, 4, 5, 7})
            texts_[i]->clear();
        presetFromFile1();
        return;
    }
    const int file = option == hb1_ ? 1 : 2;
    if ((file == 1 ? combo1_ : combo2_)->count() == 0) {
        prompter_.message(kNoFiles, Prompter::Buttons::Ok);
        return;
    }
    showHeaderOf(file);
}

// The receiving file's header in the frame, for information.
void zqsjhb::showHeaderOf(int file)
{
    const std::optional<QString> path =
        merge::sourcePath(folderOf(file), (file == 1 ? combo1_ : combo2_)->currentText());
    if (!path) {
        prompter_.message(kNoFiles, Prompter::Buttons::Ok);
        return;
    }
    // Unlike presetFromFile1, a failure is reported here, because the user has just asked for this
    // file by clicking its option.
    const Result<ProjectHeader> header = headerOf(*path, file == 1 ? kConnection1 : kConnection2);
    if (!header.ok()) {
        showErrorMessage(prompter_, header.status(), kFileUnreadable);
        return;
    }
    // When merging into a file, these boxes do not feed the merge: ok() works with the headers
    // that checkPassword reads. Only the code box matters there, since ok() requires it not to be
    // empty.
    texts_[0]->setText(header->gcdh);
    texts_[1]->setText(header->gcmc);
    if (!header->gcjldw.isEmpty())
        texts_[2]->setText(header->gcjldw);
    texts_[3]->setText(num::numberText(header->gcsl));
    texts_[4]->setText(header->bzr);
    texts_[5]->setText(header->jhr);
    texts_[6]->setText(header->bzrq);
    texts_[7]->setText(QString::number(header->djdq));
    (header->gys == 1 ? option1_ : option2_)->setChecked(true);
}

// The file's own password, when it has one, before anything is read from it.
std::optional<ProjectHeader> zqsjhb::checkPassword(const QString& path, const QString& connection)
{
    // On success the connection is deliberately still open when the function returns, because ok()
    // needs it for the table count. The caller closes it, on the failing paths as well.
    Result<QSqlDatabase> file = db::open(connection, path, db::Access::ReadOnly);
    if (!file.ok()) {
        showErrorMessage(prompter_, file.status(), kFileUnreadable);
        return std::nullopt;
    }
    Result<std::optional<QString>> stored = password::stored(*file);
    Result<ProjectHeader> header = resultfile::readHeader(*file);
    // Either failure stops the check; when both reads fail, the password's status is the one
    // shown.
    if (!stored.ok() || !header.ok()) {
        showErrorMessage(prompter_, !stored.ok() ? stored.status() : header.status(), kFileUnreadable);
        return std::nullopt;
    }
    // No stored password means there is nothing to ask, and the header is returned at once.
    if (!stored->has_value())
        return *header;
    // Save-as copies share their project's name: the file is named too.
    const QString typed = prompter_
                              .secret(QStringLiteral("请输入（") + header->gcmc + QStringLiteral("）的密码：\n文件：")
                                      + QFileInfo(path).fileName())
                              .trimmed();
    // The user gets one attempt per press of OK. Spaces around the typed text have been trimmed
    // off before the comparison.
    if (password::verifyFilePassword(**stored, typed))
        return *header;
    prompter_.message(kWrongPassword, Prompter::Buttons::Ok);
    return std::nullopt;
}

bool zqsjhb::basisAgreed(const std::vector<std::pair<QString, ProjectHeader>>& sources, const QString& targetName,
                         const ProjectHeader& target)
{
    // An empty question means that the bases agree, and the result is then true without any
    // prompt.
    const QString question = merge::basisMismatch(sources, targetName, target);
    // Yes writes a file whose tables and header disagree: Enter does not.
    return question.isEmpty()
           || prompter_.ask(question, Prompter::Buttons::YesNo, Prompter::Answer::No, Prompter::Icon::Warning)
                  == Prompter::Answer::Yes;
}

namespace {

QString fileLabel(int file, const QString& path)
{
    return QStringLiteral("文件%1（%2）").arg(file).arg(QFileInfo(path).fileName());
}

} // namespace

bool zqsjhb::mergeNewFile(const QString& path1, const QString& path2, const ProjectHeader& header1,
                          const ProjectHeader& header2)
{
    const QString code = text1_->text().trimmed();
    // The raw text is measured too, so surrounding spaces count: nine characters and two spaces
    // make 11 and are refused, although the trimmed code has only nine.
    if (text1_->text().size() > 10 || code.size() > 10) {
        prompter_.message(newproject::kCodeTooLong, Prompter::Buttons::Ok);
        text1_->setFocus();
        return false;
    }
    if (!resultfile::isValidCode(code)) {
        prompter_.message(newproject::kBadCodeChars, Prompter::Buttons::Ok);
        text1_->setFocus();
        return false;
    }
    // Checked here so that the focus can go to the box at fault; the header itself is filled later
    // from the box's text.
    const std::optional<int> region = resultfile::regionFromText(texts_[7]->text());
    if (!region) {
        prompter_.message(QStringLiteral("单价地区号应为0到255之间的整数！"), Prompter::Buttons::Ok);
        texts_[7]->setFocus();
        return false;
    }
    // Serves as a check only. The text, not this number, is what goes into the boxes handed to
    // takeBoxes.
    const num::Typed quantity = num::readTyped(texts_[3]->text(), resultfile::worksQuantityField());
    if (!quantity) {
        prompter_.message(quantity.refusal, Prompter::Buttons::Ok);
        texts_[3]->setFocus();
        return false;
    }
    const QString target = resultfile::path(state_.workDir, code);
    // Must come before the overwrite question below: otherwise a Yes there could let the new file
    // replace one of the files being merged.
    if (merge::sameFile(target, path1) || merge::sameFile(target, path2)) {
        prompter_.message(kSourceAsTarget, Prompter::Buttons::Ok);
        text1_->setFocus();
        return false;
    }

    // Assembled in two steps: the texts of the boxes first, then the basis from the options, the
    // class list and the values kept from file 1.
    ProjectHeader header;
    newproject::HeaderBoxes boxes;
    boxes.code = code;
    boxes.name = texts_[1]->text();
    boxes.unit = texts_[2]->text();
    boxes.quantity = texts_[3]->text();
    boxes.compiledBy = texts_[4]->text();
    boxes.reviewer = texts_[5]->text();
    boxes.date = texts_[6]->text();
    boxes.region = texts_[7]->text();
    newproject::takeBoxes(header, boxes, newproject::BoxTexts::Merged);
    // "一、二类工程" keeps a class 2 taken from file 1.
    const int classes[] = {presetClass_ == works::kClass2 ? works::kClass2 : works::kClass1, works::kClass3,
                           works::kClass4};
    // The clamp turns an index of -1 into 0, so the array is never read out of range; index 2
    // gives kClass4. The values 1 and 2 for the options match the test of gys in presetFromFile1.
    headerstore::setBasis(header, option1_->isChecked() ? 1 : 2, classes[std::clamp(combo3_->currentIndex(), 0, 2)],
                          presetOffshore_);
    // Both files are sources here, each compared with the header just built, and a No leaves the
    // dialog open with its entries.
    if (!basisAgreed({{fileLabel(1, path1), header1}, {fileLabel(2, path2), header2}},
                     QStringLiteral("合并后的文件（%1）").arg(QFileInfo(target).fileName()), header))
        return false;
    // Asked last, when every other check has passed. No is the default answer, so the existing
    // file is replaced only after a deliberate Yes.
    if (QFileInfo::exists(target)) {
        prompter_.beep();
        if (prompter_.ask(newproject::kAskOverwrite, Prompter::Buttons::YesNo, Prompter::Answer::No)
            != Prompter::Answer::Yes)
            return false;
    }
    // Closes the connections left open by checkPassword before the merge works on the same files.
    db::closeAll();
    Status merged = merge::mergeIntoNewFile(state_.programDir, state_.workDir, header, path1, path2);
    if (!merged.ok()) {
        showErrorMessage(prompter_, merged, kNotMerged);
        return false;
    }
    // The merge makes no unit-price file: the user learns now that the
    // region has none here, not when a pack leaves it out.
    if (!QFileInfo::exists(unitpricefile::path(state_.workDir, header.djdq)))
        prompter_.message(missingPriceFileText(header.djdq), Prompter::Buttons::Ok, Prompter::Icon::Warning);
    // Also returned after the warning above, since the new file has been written by then.
    return true;
}

void zqsjhb::ok()
{
    // Paths are built from the current texts and folders at each press of OK, so typed names count
    // as well as chosen ones.
    const std::optional<QString> path1 = merge::sourcePath(folder1_, combo1_->currentText());
    const std::optional<QString> path2 = merge::sourcePath(folder2_, combo2_->currentText());
    if (!path1 || !path2) {
        prompter_.message(kNoFiles, Prompter::Buttons::Ok);
        return;
    }
    // The same file under two folders or names is still one file.
    if (merge::sameFile(*path1, *path2)) {
        prompter_.message(kSameFile, Prompter::Buttons::Ok);
        return;
    }
    const Kind chosen = kind();
    if (chosen == None)
        return;
    // The code is required for every kind of merge. For a merge into a file, the box normally
    // holds that file's code, put there by showHeaderOf.
    const QString code = text1_->text().trimmed();
    if (code.isEmpty()) {
        prompter_.message(kNoCode, Prompter::Buttons::Ok);
        return;
    }
    // The file the merge writes, when another running instance holds it open,
    // is refused before any password or question is asked. (A new file's code
    // that is no file name is refused when the merge reads it.)
    const QString written = chosen == IntoFile1 ? *path1
                            : chosen == IntoFile2 ? *path2
                            : resultfile::isValidCode(code) ? resultfile::path(state_.workDir, code)
                                                             : QString();
    // Empty only for a new file whose code is not valid; the lock check is then skipped, and
    // mergeNewFile refuses the code with its own message.
    if (!written.isEmpty()) {
        if (Status free = projectlock::checkFree(written); !free.ok()) {
            showErrorMessage(prompter_, free, kNotMerged);
            return;
        }
    }
    // Each way out from here on has to call this, because the password checks below may leave
    // connections open.
    const auto finish = [] { db::closeAll(); };
    const std::optional<ProjectHeader> header1 = checkPassword(*path1, kConnection1);
    // The second password is asked for only when the first file has passed, so one test of both
    // results covers every failure.
    const std::optional<ProjectHeader> header2 = header1 ? checkPassword(*path2, kConnection2) : std::nullopt;
    if (!header1 || !header2) {
        finish();
        return;
    }
    // Receiving file first: its highest number is where the others go on.
    const bool intoTwo = chosen == IntoFile2;
    // Reads through the connections that checkPassword left open. For a merge into file 2 the two
    // are swapped; a new file takes file 1 first.
    Result<int> highest = merge::highestAfterMerge(db::connection(intoTwo ? kConnection2 : kConnection1),
                                                   db::connection(intoTwo ? kConnection1 : kConnection2));
    if (!highest.ok()) {
        showErrorMessage(prompter_, highest.status(), kFileUnreadable);
        finish();
        return;
    }
    // Checked before anything is written: the limit itself is still allowed, one more is refused.
    if (*highest > merge::kMaxTables) {
        prompter_.message(kTooManyTables, Prompter::Buttons::Ok);
        finish();
        return;
    }

    bool merged = false;
    if (chosen == NewFile) {
        // Shows its own messages, so a false result needs no further report here.
        merged = mergeNewFile(*path1, *path2, *header1, *header2);
    } else {
        const QString receiving = fileLabel(intoTwo ? 2 : 1, intoTwo ? *path2 : *path1);
        // The receiving file keeps its header, so it is the target and the other file is the only
        // source. Into file 2, for example, header1 is compared with header2.
        if (!basisAgreed({{fileLabel(intoTwo ? 1 : 2, intoTwo ? *path1 : *path2), intoTwo ? *header1 : *header2}},
                         receiving, intoTwo ? *header2 : *header1)) {
            finish();
            return;
        }
        // The checks opened both files read-only under the two names; these connections go before
        // mergeInto works on the same paths.
        db::closeAll();
        // The first argument is the file that receives the tables, the second the one they are
        // taken from.
        Status status = intoTwo ? merge::mergeInto(*path2, *path1) : merge::mergeInto(*path1, *path2);
        if (!status.ok())
            showErrorMessage(prompter_, status, kNotMerged);
        merged = status.ok();
    }
    finish();
    if (!merged)
        return;
    // Yes keeps the dialog open for another merge; any other answer closes it as accepted.
    if (prompter_.ask(kMergeDone, Prompter::Buttons::YesNo, Prompter::Answer::No) != Prompter::Answer::Yes)
        accept();
}

void zqsjhb::keyPressEvent(QKeyEvent* event)
{
    // Swallowed here because QDialog would close the window on Esc and could press a button on
    // Enter. Other keys take the normal way.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool zqsjhb::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == label2_ && event->type() == QEvent::MouseButtonPress) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            switchFolderTarget();
        // Every mouse press on the caption is consumed, but only the left button switches the
        // folder.
        return true;
    }
    if (watched == text1_) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                texts_[1]->setFocus();
                // True stops the key here, so the box and the dialog do not see this Enter.
                return true;
            }
            // A warning only: the character is still typed (OK refuses the code).
            for (QChar c : key->text()) {
                if (newproject::isForbiddenCodeChar(c)) {
                    prompter_.beep();
                    prompter_.message(newproject::kBadCodeChars, Prompter::Buttons::Ok);
                    // One warning per key press is enough, even when its text holds several
                    // forbidden characters.
                    break;
                }
            }
        } else if (event->type() == QEvent::FocusOut && text1_->text().size() > 10) {
            prompter_.message(newproject::kCodeTooLong, Prompter::Buttons::Ok);
            // The focus is still moving to another widget while this event is handled, so it is
            // taken back only once control returns to the event loop. With text1_ as context the
            // call is dropped if the box is destroyed first.
            QTimer::singleShot(0, text1_, [this] { text1_->setFocus(); });
        }
    }
    return QDialog::eventFilter(watched, event);
}
