#pragma once

#include "adjust/readymixed.h"
#include "common/ui/formbuttons.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

class Prompter;
class QListWidget;
class QPushButton;

// "商品混凝土选择": the ready-mixed concrete that replaces a concrete line. The
// family and the mix that match the line's concrete are proposed; a click on
// a family lists its mixes, a click on a mix chooses its code. "&O.确定" is
// open once a mix is chosen; the close box and Esc choose nothing.
//
// The proposal goes by the mix number, so it may be another grade than the
// line's: Label2 then says so, and OK on the proposal as it stands asks
// whether to take the other grade (No by default, the dialog stays open).
//
// Controls: Label1 "选择混凝土", List1 (families), List2 (mixes), Label2
// (the grade note, hidden when the grades agree), Command1.
class sphntxz : public FocusButtonDialog {
    Q_OBJECT
public:
    sphntxz(const QSqlDatabase& basePrices, const QString& currentCode, Prompter& prompter, QWidget* parent = nullptr);

    // The code chosen with OK, or nothing.
    static std::optional<QString> choose(const QSqlDatabase& basePrices, const QString& currentCode,
                                         Prompter& prompter, QWidget* parent);

    // The code a pick formed (ChosenMixCode); empty before any.
    const QString& pickedCode() const { return picked_; }

private:
    void familyChosen(int row);
    void mixChosen(int row);
    void confirm();

    QSqlDatabase basePrices_;
    Prompter& prompter_;
    QListWidget* families_ = nullptr;
    QListWidget* mixes_ = nullptr;
    QPushButton* ok_ = nullptr;
    QString picked_;
    QString proposed_; // the code of the proposal, while it stands
    std::optional<readymix::GradeChange> proposedChange_;
};
