#pragma once

#include "project/packing.h"

#include <QDialog>

#include <vector>

struct AppSettings;
class Prompter;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "工程项目文件管理": packs the result files of one works project, with the
// unit-price files of their regions and the user libraries, into the folder
// <WorkDir><name> and, when Check1 is ticked, into the zip archive
// <Text2 folder><name>.zip, which is verified before the staging folder may
// be removed (Check2). A self-extracting archive is not offered on this
// platform (Check3 stays disabled). Shown modally by "&9.打包项目文件".
class gcxmgl : public QDialog {
    Q_OBJECT
public:
    gcxmgl(AppSettings& state, Prompter& prompter, QWidget* parent = nullptr);

    // gysFileList1: List1 and the file table from the working folder.
    void gysFileList1();
    // Command1 "&C.打包".
    void pack();

    const std::vector<packing::ProjectEntry>& entries() const { return entries_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void compressToggled(bool ticked);

    AppSettings& state_;
    Prompter& prompter_;
    std::vector<packing::ProjectEntry> entries_;
    QListWidget* list1_;
    QLineEdit* text1_;
    QLineEdit* text2_;
    QCheckBox* check1_;
    QCheckBox* check2_;
    QCheckBox* check3_;
    QLabel* sfxNote_;
    QPushButton* command1_;
    QPushButton* command2_;
    bool activated_ = false;
};
