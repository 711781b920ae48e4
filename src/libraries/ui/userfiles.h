#pragma once

#include "libraries/userlibraries.h"

#include <QDialog>

#include <array>
#include <optional>
#include <vector>

struct AppSettings;
struct TaskState;
class FolderLists;
class Prompter;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// What the backup and restore windows share: the six library boxes, the
// unit-price list of the source folder, the selection totals in the status
// panel and the two buttons. Sizes are read when a box is ticked or an entry
// selected; unticking takes out exactly what ticking put in.
class UserFilesWindow : public QDialog {
    Q_OBJECT
public:
    QCheckBox* check(int group) const { return checks_[static_cast<size_t>(group)]; }
    QListWidget* djlist() const { return djlist_; }
    QLabel* msg() const { return msg_; }
    QPushButton* okButton() const { return okCmd_; }
    FolderLists* sourceLists() const { return sourceLists_; }

    // Ticks or unticks a box as a click does.
    void setChecked(int group, bool checked);
    // DJ_list: the unit-price files of the source folder into the list.
    void listRegions();
    // The folder the groups are read from (SourceDir).
    QString sourceDir() const { return sourceDir_; }
    void setSourceDir(const QString& folder);
    qint64 selectedCount() const { return count_; }
    qint64 selectedBytes() const { return bytes_; }

    // ok_cmd: the run, then the closing question naming what was copied and
    // what was left as it was (userlibs::closingQuestion).
    void ok();

protected:
    UserFilesWindow(AppSettings& state, Prompter& prompter, const char* name, const QString& caption, QWidget* parent);
    // The folder a group's sizes are read from.
    virtual QString groupFolder(int group) const;
    virtual userlibs::Outcome run(const userlibs::Choice& choice, const userlibs::Hooks& hooks) = 0;
    virtual QString targetText() const = 0;
    // Called after the source folder changed.
    virtual void sourceChanged() {}
    // Lays the window out around the frames of the two folder choices.
    void build(QGroupBox* first, QGroupBox* second);

    AppSettings& state_;
    Prompter& prompter_;
    FolderLists* sourceLists_ = nullptr;

private:
    void boxClicked(int group, bool checked);
    void entryToggled(int row);
    void showTotals();

    QString sourceDir_;
    std::array<QCheckBox*, userlibs::kGroups> checks_{};
    QGroupBox* checksFrame_;
    QLabel* label1_;
    QListWidget* djlist_;
    QLabel* msg_;
    QPushButton* okCmd_;
    QPushButton* canCmd_;
    std::vector<userlibs::RegionEntry> entries_;
    // What each ticked box and each selected entry put into the totals.
    std::array<std::optional<std::pair<qint64, qint64>>, userlibs::kGroups> added_{};
    std::vector<std::optional<qint64>> entryBytes_;
    qint64 count_ = 0;
    qint64 bytes_ = 0;
    bool updating_ = false;
};

// "备份用户数据文件": copies the chosen user libraries into a backup folder.
class UserFileBK : public UserFilesWindow {
    Q_OBJECT
public:
    UserFileBK(AppSettings& state, Prompter& prompter, QWidget* parent = nullptr);

    QLineEdit* bkml() const { return bkml_; }
    FolderLists* backupLists() const { return backupLists_; }

protected:
    QString groupFolder(int group) const override;
    userlibs::Outcome run(const userlibs::Choice& choice, const userlibs::Hooks& hooks) override;
    QString targetText() const override;

private:
    FolderLists* backupLists_;
    QLineEdit* bkml_;
};

// "恢复用户数据文件": brings backed-up libraries back into a target folder.
class UserFileRE : public UserFilesWindow {
    Q_OBJECT
public:
    UserFileRE(AppSettings& state, TaskState& task, Prompter& prompter, QWidget* parent = nullptr);

    FolderLists* targetLists() const { return targetLists_; }
    QString targetDir() const { return targetDir_; }
    void setTargetDir(const QString& folder) { targetDir_ = folder; }
    // FindFileType for the window's source folder.
    bool findFileType(int kind) const;
    // The rule editor shown after the fee rule was restored; tests replace it.
    void setRuleEditor(std::function<void()> editor) { ruleEditor_ = std::move(editor); }

protected:
    userlibs::Outcome run(const userlibs::Choice& choice, const userlibs::Hooks& hooks) override;
    QString targetText() const override { return targetDir_; }
    void sourceChanged() override;

private:
    TaskState& task_;
    FolderLists* targetLists_;
    QString targetDir_;
    std::function<void()> ruleEditor_;
    bool following_ = false;
};
