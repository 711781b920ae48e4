#pragma once

#include "project/resultfile.h"

#include <QDialog>

#include <optional>
#include <utility>
#include <vector>

struct AppSettings;
class FolderLists;
class Prompter;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The merge window "结果合并文件": file 1 and file 2, each picked in a folder
// of its own, and one of three kinds of merge: a new file in the working
// folder with the header typed in the frame ("生成新文件"), file 2's tables
// appended to file 1 ("合并到文件1") or file 1's to file 2 ("合并到文件2").
// Shown modally by the main window's "&6.结果文件合并".
class zqsjhb : public QDialog {
    Q_OBJECT
public:
    zqsjhb(AppSettings& state, Prompter& prompter, QWidget* parent = nullptr);

    // Label2's click: the folder lists choose the folder of the other file.
    void switchFolderTarget();
    int folderTarget() const { return folderTarget_; }
    // The folder lists moved to `folder`: the target's file box lists the
    // result files there and shows the first.
    void folderChosen(const QString& folder);
    QString folderOf(int file) const { return file == 1 ? folder1_ : folder2_; }

    // Command1 "&O.确认": passwords, then the merge of the chosen kind.
    void ok();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum Kind { None, NewFile, IntoFile1, IntoFile2 };
    void optionClicked(QRadioButton* option);
    void clearOptions();
    void showHeaderOf(int file);
    Kind kind() const;
    // The file's header when it opened and its password, if it has one, was given.
    std::optional<ProjectHeader> checkPassword(const QString& path, const QString& connection);
    // The new file's works class, estimate kind, region and offshore state
    // taken from file 1, whose tables it keeps as they are priced.
    void presetFromFile1();
    bool mergeNewFile(const QString& path1, const QString& path2, const ProjectHeader& header1,
                      const ProjectHeader& header2);
    // Whether the merge may go on: the user is asked when a source's tables
    // were priced under another class, kind, region or offshore state than
    // the receiving header.
    bool basisAgreed(const std::vector<std::pair<QString, ProjectHeader>>& sources, const QString& targetName,
                     const ProjectHeader& target);

    AppSettings& state_;
    Prompter& prompter_;
    int folderTarget_ = 1;
    QString folder1_;
    QString folder2_;
    // What "生成新文件" takes from file 1 beyond its boxes: the offshore state,
    // which the frame does not show, and the class, of which Combo3 shows
    // classes 1 and 2 as one item.
    bool presetOffshore_ = false;
    int presetClass_ = 1;

    QComboBox* combo1_;
    QComboBox* combo2_;
    QLabel* label2_;
    FolderLists* folders_;
    QLineEdit* text1_;
    QLineEdit* texts_[8] = {}; // text1, Text2 .. Text8 (index 0 is text1)
    QRadioButton* option1_;
    QRadioButton* option2_;
    QComboBox* combo3_;
    QPushButton* command1_;
    QPushButton* command2_;
    QRadioButton* newF_;
    QRadioButton* hb1_;
    QRadioButton* hb2_;
};
