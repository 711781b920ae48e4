#pragma once

#include "estimate/quotafinders.h"

#include <QDialog>
#include <QSqlDatabase>

#include <optional>

struct AppSettings;
struct TaskState;
class Prompter;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;

// The page query "页面查询": the hydraulic-works book as it is printed
// (chapter, section, sub-item heading, quotas), with the book's note pages.
// Shown modally by whoever wants a quota number of that book; the number is
// handed back as a value, never written into the opener's controls.
class pagereg : public QDialog {
    Q_OBJECT
public:
    pagereg(AppSettings& settings, Prompter& prompter, QSqlDatabase book, QWidget* parent = nullptr);

    // The page query as a whole: shown modally; the picked number when it was
    // handed back ("&R.返回" with "&K.返回定额号" ticked; empty when nothing
    // was picked), nothing when it was cancelled or left without handing back.
    static std::optional<QString> pick(AppSettings& settings, TaskState& task, Prompter& prompter,
                                       const QSqlDatabase& book, QWidget* parent);

    const std::optional<QString>& handedBack() const { return handedBack_; }
    const finders::PageQuery& query() const { return query_; }

    // The note buttons: page 100, the chapter's page, the section's page.
    void showNotes(int page);

private:
    void chooseChapter(int chapter);
    void chooseSection(int index);
    void showList();
    void report(const Status& status);
    void returnNumber();

    AppSettings& settings_;
    Prompter& prompter_;
    finders::PageQuery query_;
    std::optional<QString> handedBack_;

    QLabel* label4_ = nullptr;
    QComboBox* zjSEL_ = nullptr;
    QListWidget* tjlist_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* dedwLBL_ = nullptr;
    QCheckBox* check1_ = nullptr;
    bool filling_ = false; // the section box is being filled: its change is the chapter's own choice
};
