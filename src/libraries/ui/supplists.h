#pragma once

#include "common/status.h"
#include "libraries/supplibrary.h"
#include "reports/reportactions.h"

#include <QSqlDatabase>

#include <functional>

struct AppSettings;
struct OpenProject;
struct LibraryOutputChoice;
class Prompter;

// The output of the supplementary library's list that bcljprint holds: the
// sheet window bcclprtb or bccjprtb (printing from its button when the
// printer was chosen), or the Excel list written where the user says (its
// fixed name in the working folder proposed) and opened. The library windows own no output window: this host does the few
// things the report steps ask of one.
namespace supplists {

class Host : public reports::DispatchHost {
public:
    // How a written workbook is opened; the desktop's application unless set.
    std::function<bool(const QString& path)> open;

    void setStatus(const QString&) override {}
    void hideOutputWindow() override {}
    void showOutputWindowAgain() override {}
    void unloadOutputWindow() override {}
    void startPick(output::Code, const QString&) override {}
    void notAvailable(const QString&) override {}
    Status openDocument(const QString& path) override;
};

// Shows or exports the list of `kind` from bcljprint of `library`, as
// `choice` says. A failure is returned (the caller reports it).
Status show(AppSettings& settings, OpenProject& open, Prompter& prompter, Host& host, const QSqlDatabase& library,
            supplib::SuppKind kind, const LibraryOutputChoice& choice);

} // namespace supplists
