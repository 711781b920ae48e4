#include "common/errorreport.h"

#include "common/database.h"
#include "common/inputfilters.h"
#include "common/prompter.h"

#include <QFileInfo>

namespace {

// The disk's own words as the database driver or the system gives them.
bool saysDiskFull(const Status& failure)
{
    const QString& message = failure.message();
    return failure.code() == 61 || message.contains(QLatin1String("database or disk is full"), Qt::CaseInsensitive)
        || message.contains(QLatin1String("No space left on device"), Qt::CaseInsensitive);
}

} // namespace

bool saysDamaged(const Status& failure)
{
    const QString& message = failure.message();
    return message.contains(QLatin1String("database disk image is malformed"), Qt::CaseInsensitive)
        || message.contains(QLatin1String("file is not a database"), Qt::CaseInsensitive);
}

namespace {

// A write into a file whose folder was removed meanwhile: SQLite finds it
// read only, or cannot open its journal. The open connections name the file.
QString goneFileOf(const Status& failure)
{
    const QString& message = failure.message();
    if (!message.contains(QLatin1String("readonly database"), Qt::CaseInsensitive)
        && !message.contains(QLatin1String("unable to open database"), Qt::CaseInsensitive)
        && !message.contains(QLatin1String("disk I/O error"), Qt::CaseInsensitive))
        return QString();
    for (const QString& name : db::openConnections()) {
        const QString path = db::connection(name).databaseName();
        if (!path.isEmpty() && path != QLatin1String(":memory:") && !QFileInfo::exists(path))
            return path;
    }
    return QString();
}

// What the driver's English says of the cause, in the user's words; empty
// when it says nothing the user can act on.
QString causeText(const Status& failure)
{
    if (saysDiskFull(failure))
        return inputfilters::fileErrorDescription(61) + QStringLiteral("文件未作改动，请腾出磁盘空间后再试。");
    if (saysDamaged(failure))
        return QStringLiteral("文件已损坏（不完整或不是数据库文件），不能使用。请用它的备份代替。");
    const QString gone = goneFileOf(failure);
    if (!gone.isEmpty())
        return QStringLiteral("文件%1或其所在的目录已不存在，未能写入。请返回主菜单，检查工作目录。").arg(gone);
    return QString();
}

} // namespace

void showErrorMessage(Prompter& prompter, const Status& failure, const QString& userText)
{
    // The window's sentence says which task failed, the engine's names the
    // cause (a damaged file, a project open elsewhere): both are shown.
    QString text = userText;
    if (!failure.userText().isEmpty() && failure.userText() != text)
        text = text.isEmpty() ? failure.userText() : text + QLatin1Char('\n') + failure.userText();
    // A cause only the technical detail names (a full disk, a file gone with
    // its folder) is said in Chinese too, whichever window reports it.
    // A sentence that already calls the file damaged is not told it again.
    if (const QString cause = causeText(failure);
        !cause.isEmpty() && !text.contains(cause) && !(saysDamaged(failure) && text.contains(QStringLiteral("已损坏"))))
        text = text.isEmpty() ? cause : text + QLatin1Char('\n') + cause;
    switch (failure.code()) {
    case 53: case 61: case 68: case 71: case 3024:
        if (text.isEmpty())
            text = inputfilters::fileErrorDescription(failure.code());
        break;
    default: break;
    }
    if (text.isEmpty())
        text = QStringLiteral("操作未能完成，文件未作改动。");
    const QString detail = failure.code() != 0 ? inputfilters::errorMessageText(failure.code(), failure.text())
                                                : failure.text();
    prompter.error(text, detail);
}

void showFileError(Prompter& prompter, int number)
{
    prompter.message(inputfilters::fileErrorText(number), Prompter::Buttons::Ok);
}

QString workFolderGoneText(const QString& workDir)
{
    return QStringLiteral("工作目录%1已不存在（已被删除或移走）。请返回主菜单，检查工作目录。").arg(workDir);
}
