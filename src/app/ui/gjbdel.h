#pragma once

#include <QDialog>

struct AppState;
class Prompter;
class QListWidget;
class sgdebz;

// "估价表删除": deletes any number of estimate tables at once and numbers the
// rest 1..n again, with their lines, the bill items' table lists and the
// works-category range lists; the fee result and the analysis go stale. The
// compilation window's list is rebuilt afterwards.
class gjbdel : public QDialog {
    Q_OBJECT
public:
    gjbdel(AppState& state, Prompter& prompter, sgdebz& window, QWidget* parent = nullptr);

    // Command1 "&D.删除": asks "是否删除估价表?" and deletes the selected tables.
    // A failure is reported and the dialog stays open; otherwise it closes.
    void deleteSelected();

private:
    AppState& state_;
    Prompter& prompter_;
    sgdebz& window_;
    QListWidget* list_;
};
