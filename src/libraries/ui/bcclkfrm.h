#pragma once

#include "libraries/supplibrary.h"
#include "libraries/ui/phbprtbox.h"
#include "libraries/ui/supplists.h"

#include <QWidget>

#include <optional>

struct AppSettings;
struct OpenProject;
class Prompter;
class QMenuBar;

// The supplementary library window "补充料机库管理系统": no data of its own,
// only its menus, each of which opens one modal dialog on bccl.mdb of the
// working folder: adding, changing and deleting supplementary materials
// (bcclAdd, bcclMOD, bcclDEL) and ships and machines (bccjadd, bccjmod,
// bcclDEL), and the output of either list (phbprtBOX, then the sheet window,
// the Excel list or the chooser bcljSele). Each command opens the library
// under a connection of its own and closes it when its dialog closes, so the
// window holds nothing open. The window lives in the main window's MDI area,
// which shows its menus in place of its own and hides the toolbar while it is
// open.
//
// Menus: m1 "&A.增加料机" (m11, m12), m2 "&B.修改料机" (m21, m22), m3
// "&C.删除料机" (m31, m32), m4 "&D.输出" (m41, m42), mh "&H.帮助", m5 "&X.退出".
class bcclkfrm : public QWidget {
    Q_OBJECT
public:
    bcclkfrm(AppSettings& settings, OpenProject& open, Prompter& prompter, QWidget* parent = nullptr);
    ~bcclkfrm() override;

    QMenuBar* menus() const { return menuBar_; }
    // The menu commands by their names (m11 .. m42, mh, m5), as a click runs them.
    void runCommand(const QString& name);
    // What the output's Excel lists are opened with (the tests' hook).
    supplists::Host& outputHost() { return host_; }

signals:
    void closed();
    void helpRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void addMaterials();
    void addShips();
    void changeMaterials();
    void changeShips();
    void deleteItems(supplib::SuppKind kind);
    void output(supplib::SuppKind kind);
    void choose(const QSqlDatabase& library, supplib::SuppKind kind, const LibraryOutputChoice& choice);
    void showList(const QSqlDatabase& library, supplib::SuppKind kind, const LibraryOutputChoice& choice);
    void closeWindow();

    AppSettings& settings_;
    OpenProject& open_;
    Prompter& prompter_;
    supplists::Host host_;
    // The output dialog's choices while it is only hidden (handed over to
    // the chooser): the next opening shows them as the user left them.
    std::optional<LibraryOutputChoice> keptChoice_;
    QMenuBar* menuBar_ = nullptr;
    bool closing_ = false;
};
