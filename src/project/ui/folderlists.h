#pragma once

#include <QObject>
#include <QString>

class Prompter;
class QComboBox;
class QFileSystemModel;
class QTreeView;
class QWidget;

// The drive list and folder list of the file dialogs (dump, load, merge): the
// "drives" are the root and the mounted volumes, the folder list a tree of
// folders. A drive that cannot be read is reported with ShowFileError and the
// lists stay where they were; picking a folder emits folderChanged().
class FolderLists : public QObject {
    Q_OBJECT
public:
    FolderLists(Prompter& prompter, const char* driveName, const char* dirName, QWidget* parent);

    QComboBox* drive() const { return drive_; }
    QTreeView* dir() const { return dir_; }

    // Points both lists at the folder (and emits folderChanged). A folder that
    // does not exist leaves them where they were and returns false.
    bool moveTo(const QString& folder);
    // The folder the folder list shows, without a trailing "/" but for the root.
    QString folder() const;

signals:
    void folderChanged(const QString& folder);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void driveChanged(int index);
    void currentChanged();
    void reveal(const QString& loaded);

    Prompter& prompter_;
    QComboBox* drive_;
    QFileSystemModel* model_;
    QTreeView* dir_;
    QString pending_;
    int driveIndex_ = 0;
};
