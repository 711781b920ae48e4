#pragma once

#include <QDialog>

struct AppSettings;
struct OpenProject;
struct TaskState;
class Prompter;
class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeView;

// The settings window "状态设置": estimate kind, entry edit mode, price-input
// mode and the working folder, written to zq.ini on confirmation. Modeless.
// Showing it (Form_Activate) loads the choices in force; cancel (the button,
// Esc or the close box) hides it and keeps its state; a completed confirmation
// ends it. Either way the owner shows the result-file list again.
class setup : public QDialog {
    Q_OBJECT
public:
    setup(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter, QWidget* parent = nullptr);

    // The working folder as it stood when the window was last shown.
    QString rememberedWorkDir() const { return remembered_; }

signals:
    // Cancelled: the window is hidden, AllowDeactivate is set.
    void cancelled();
    // Confirmed: the choices are in force (and written when the user said so).
    void confirmed();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void activate();
    void moveToFolder(const QString& folder);
    void revealPendingFolder(const QString& loaded);
    void driveChanged(int index);
    void folderChanged();
    void confirm();
    void cancel();

    AppSettings& settings_;
    OpenProject& open_;
    TaskState& task_;
    Prompter& prompter_;
    QString remembered_;
    // The folder Dir1 is to show; its branch loads in the background.
    QString pendingFolder_;
    int driveIndex_ = -1;

    QRadioButton* gys1_;
    QRadioButton* gys2_;
    QRadioButton* mod1_;
    QRadioButton* mod2_;
    QRadioButton* djinp1_;
    QRadioButton* djinp2_;
    QLineEdit* gzml_;
    QComboBox* drive1_;
    QTreeView* dir1_;
    QFileSystemModel* dirModel_;
    QCheckBox* check1_;
    QPushButton* command2_;
    QPushButton* command3_;
};
