#pragma once

#include <QDialog>

class QTextBrowser;

// The note viewer "说明": one note page of the hydraulic-works book
// (<n>.htm in the program folder), shown modally from the page query. A page
// that is missing says so in the viewer itself.
class sm : public QDialog {
    Q_OBJECT
public:
    sm(const QString& programDir, int page, QWidget* parent = nullptr);

    // Whether the page's file was found and shown.
    bool pageFound() const { return found_; }

private:
    QTextBrowser* ie1_ = nullptr;
    bool found_ = false;
};
