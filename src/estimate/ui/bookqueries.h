#pragma once

#include "estimate/quotafinders.h"

#include <QDialog>
#include <QSqlDatabase>

#include <optional>
#include <vector>

class Prompter;
class QComboBox;
class QListWidget;
class QGridLayout;

// The list queries of the two secondary books: pick a quota by its name. The
// chosen quota's own number (`de` of the listed row) is the result, handed to
// whoever opened the query; "&X.取消" (or Esc) chooses nothing.
class BookQuery : public QDialog {
    Q_OBJECT
public:
    // The number of the quota chosen by "&F.返回" or a double-click.
    const std::optional<int>& chosen() const { return chosen_; }
    // The quotas behind the list, in list order.
    const std::vector<finders::ListedQuota>& quotas() const { return quotas_; }

protected:
    BookQuery(Prompter& prompter, QSqlDatabase book, const QString& caption, QWidget* parent);

    // Fills the list: one line per quota, the first one selected.
    void showQuotas(Result<std::vector<finders::ListedQuota>> quotas);
    virtual QString lineText(int position, const finders::ListedQuota& quota) const = 0;

    Prompter& prompter_;
    QSqlDatabase book_;
    QGridLayout* top_ = nullptr;

private:
    void choose();

    QListWidget* list1_ = nullptr;
    std::vector<finders::ListedQuota> quotas_;
    std::optional<int> chosen_;
};

// "相关定额查询": the related book, one works category at a time.
class xgdereg : public BookQuery {
    Q_OBJECT
public:
    xgdereg(Prompter& prompter, QSqlDatabase book, QWidget* parent = nullptr);
    // A category of Combo1 (0..3): its quotas.
    void chooseCategory(int index);

    // Shown modally; the chosen quota number, or nothing.
    static std::optional<int> pick(Prompter& prompter, const QSqlDatabase& book, QWidget* parent);

protected:
    QString lineText(int position, const finders::ListedQuota& quota) const override;

private:
    QComboBox* combo1_ = nullptr;
};

// "参考定额查询": the whole reference book.
class ckdereg : public BookQuery {
    Q_OBJECT
public:
    ckdereg(Prompter& prompter, QSqlDatabase book, QWidget* parent = nullptr);

    static std::optional<int> pick(Prompter& prompter, const QSqlDatabase& book, QWidget* parent);

protected:
    QString lineText(int position, const finders::ListedQuota& quota) const override;
};
