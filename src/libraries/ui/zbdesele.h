#pragma once

#include "libraries/selfquotastore.h"

#include <QDialog>

#include <optional>
#include <vector>

class Prompter;
class QLabel;
class QListWidget;
class QPushButton;

// The chooser "选择自编定额": every quota of the self-compiled library by its
// position and name, the unit of the highlighted one, and "&S.选择" (or a
// double-click) hands the chosen quota's number back; "&F.返回" hands nothing
// back. One window serves both choosers: zbdeSELE (the quota input's page
// query, the library window's copy and edit) lists `desm` in stored order,
// zbdeSELE1 (the temporary table of quota entry) by number; the library keeps
// both the same. The list has no fixed capacity.
//
// Controls: Label1, Label2, zbsl (the count), Label3, dedw (the unit),
// zbdelist, okcmd, quitcmd.
class zbdeSELE : public QDialog {
    Q_OBJECT
public:
    enum class Order { Stored, ByNumber };

    zbdeSELE(Prompter& prompter, selfquota::Store& store, Order order = Order::Stored, QWidget* parent = nullptr);

    // Fills the list; a library that cannot be read is reported and false returned.
    bool load();

    // After the window closed: the chosen quota's number (0 when the library
    // was empty), nothing when it was left without a choice.
    std::optional<int> chosen() const { return chosen_; }

    // The chooser over `library` of the working folder, opened modally.
    static std::optional<int> pick(Prompter& prompter, selfquota::Store& store, Order order, QWidget* parent);

    // What the user's clicks run (tests call these).
    void select(int position);
    void choose();

private:
    Prompter& prompter_;
    selfquota::Store& store_;
    Order order_;
    std::vector<selfquota::Heading> rows_;
    std::optional<int> chosen_;

    QLabel* zbsl_ = nullptr;
    QLabel* dedw_ = nullptr;
    QListWidget* list_ = nullptr;
};

// "自编定额删除": the quotas by number and name; "&D.删除" (or a double-click)
// asks "确认吗？" (No by default) after naming the quota and saying that the
// later ones are renumbered while projects keep the numbers they were
// entered with, and deletes the selected quota, the later ones renumbered;
// then "是否返回上级菜单？" closes the window or lists the library again.
// "&F.返回" closes it. Controls: Label1, zbdelist, DELcmd, Command1.
class zbdekDEL : public QDialog {
    Q_OBJECT
public:
    zbdekDEL(Prompter& prompter, selfquota::Store& store, QWidget* parent = nullptr);

    bool load();
    void select(int position);
    void deleteSelected();
    int count() const;

private:
    Prompter& prompter_;
    selfquota::Store& store_;
    std::vector<selfquota::Heading> rows_;
    QListWidget* list_ = nullptr;
};
