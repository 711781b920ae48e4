#pragma once

// The host of the report dispatch as the tests stand it in: it records what
// the dispatch asks of the output and compilation windows.

#include "reports/reportactions.h"

#include <QList>
#include <QString>
#include <QStringList>

class RecordingHost : public reports::DispatchHost {
public:
    void setStatus(const QString& text) override { statuses.append(text); }
    void hideOutputWindow() override { ++hidden; }
    void showOutputWindowAgain() override { ++shownAgain; }
    void unloadOutputWindow() override { ++unloaded; }
    void startPick(output::Code code, const QString&) override { picks.append(output::number(code)); }
    void notAvailable(const QString& step) override { unavailable.append(step); }
    // Every path asked for is recorded; with openFails no program opens it.
    Status openDocument(const QString& path) override
    {
        opened.append(path);
        if (openFails)
            return Status::failure(QStringLiteral("open"), path).withUserText(QStringLiteral("没有程序能打开它。"));
        return Status::success();
    }

    QStringList statuses;
    QStringList unavailable;
    QStringList opened;
    QList<int> picks;
    int hidden = 0;
    int shownAgain = 0;
    int unloaded = 0;
    bool openFails = false;
};
