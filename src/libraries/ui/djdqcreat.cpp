/*
 * Creates a region's price file from the number, description and price sources entered. confirm()
 * runs its checks in turn, and each can stop it before createRegion() writes. A failed write is
 * reported and leaves the dialog open; a successful one records the file's name and closes.
 */
#include "libraries/ui/djdqcreat.h"

#include "common/appsettings.h"
#include "common/errorreport.h"
#include "common/openproject.h"
#include "common/prompter.h"
#include "libraries/regionfiles.h"

#include <QFileInfo>
#include <QLineEdit>

djdqCreat::djdqCreat(AppSettings& settings, OpenProject& open, Prompter& prompter,
                     std::vector<unitpricefile::RegionEntry> files, QWidget* parent)
    : RegionFileDialog(settings, open, prompter, std::move(files),
                       {"djdqCreat", QStringLiteral("新建单价地区"), QStringLiteral("新建单价库(0-255)："),
                        QStringLiteral("新建单价库说明："), QStringLiteral("建库选项")},
                       parent)
{
    enterMovesToDescription_ = true;
}

void djdqCreat::showEvent(QShowEvent* event)
{
    RegionFileDialog::showEvent(event);
    number_->setFocus();
}

void djdqCreat::confirm()
{
    const std::optional<int> region = confirmedRegion();
    if (!region)
        return;
    const QString description = description_->text().trimmed();
    if (files_.empty() && description.isEmpty()) {
        reject(); // nothing to create from
        return;
    }
    if (confirmedDescription().isEmpty())
        return;
    // Asks once for every listed file of that region, and the first No stops the creation; a
    // region not listed asks nothing.
    for (size_t i = 0; i < rowsOf(*region).size(); ++i) {
        if (!overwriteConfirmed())
            return;
    }
    if (!sourcesAccepted(*region))
        return;
    if (Status created = regionfiles::createRegion(settings_, open_, content(*region, description)); !created.ok()) {
        showErrorMessage(prompter_, created, QStringLiteral("单价文件未能建立，文件未作改动。"));
        return;
    }
    // createRegion() returns only a status, so the name is looked up in the working folder
    // afterwards.
    const QStringList files = regionfiles::filesOf(settings_.workDir, *region);
    writtenFileName_ = files.isEmpty() ? QString() : QFileInfo(files.first()).fileName();
    closeWritten();
}
