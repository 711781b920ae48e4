#pragma once

#include "common/status.h"

#include <QDialog>

#include <functional>

struct AppSettings;
struct TaskState;
class FolderLists;
class Prompter;
class QLineEdit;
class QPushButton;

// The folder dialog of the dump and load tasks of the result-file list: a
// drive list disk1, a folder list Dir1 and the folder box bkml. The dump
// dialog nybackup (modeless) copies the file the list picked last into the
// folder; the load dialog nhrestore (modal) hands the source folder to the
// list, which then shows that folder's files for the load.
class FileFolderDialog : public QDialog {
    Q_OBJECT
public:
    QLineEdit* folderBox() const { return bkml_; }
    FolderLists* folders() const { return folders_; }

protected:
    FileFolderDialog(Prompter& prompter, const char* name, const QString& caption, const QString& folderCaption,
                     QWidget* parent);
    void keyPressEvent(QKeyEvent* event) override;

    Prompter& prompter_;
    FolderLists* folders_;
    QLineEdit* bkml_;
    QPushButton* command1_;
    QPushButton* command2_;
};

// "结果文件转储": the dump of one result file.
class nybackup : public FileFolderDialog {
    Q_OBJECT
public:
    nybackup(AppSettings& settings, TaskState& task, Prompter& prompter, QWidget* parent = nullptr);

    // "&O.确定": the file the list picked last (TaskState::pickedFile, a bare
    // name) is copied into the folder of bkml, asking before it overwrites.
    // Done: the dialog closes and the dump task stays in force.
    void ok();
    // "&X.取消": the dump task ends.
    void cancel();

signals:
    // The dialog has closed after a copy (the list clears its prompt and stays
    // in the dump task) or after Cancel (the task has ended).
    void finished(bool copied);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    AppSettings& settings_;
    TaskState& task_;
};

// "结果文件装入": the source folder of a load.
class nhrestore : public FileFolderDialog {
    Q_OBJECT
public:
    // `setSource` moves the result-file list to the typed folder, or with
    // nothing typed to the folder chosen in the folder list (reporting a
    // folder it cannot show); the dialog closes when it succeeds.
    nhrestore(Prompter& prompter, std::function<Status(const QString&)> setSource, QWidget* parent = nullptr);

    void ok();

private:
    std::function<Status(const QString&)> setSource_;
};
