/*
 * Translates between the text of zq.ini and the program's settings. Reading goes from read()
 * through parseText() to parse(), and applyAtStartup() then moves the result into AppSettings;
 * writing goes from lines() to write(). The two directions must agree on key prefixes, on the
 * three-digit mode endings and on mlid standing before gzml. path() picks where the file lives.
 */
#include "app/zqini.h"

#include "common/appsettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

namespace zqini {

namespace {

// Blanks only: the reader trims spaces, as the file's writers put them.
QString trimBlanks(const QString& line)
{
    // A line of blanks only gives an empty string, because begin stops at end; tabs are kept.
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && line.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && line.at(end - 1) == QLatin1Char(' '))
        --end;
    return line.mid(begin, end - begin);
}

int modeFromLine(const QString& line)
{
    // Looks only at the last three characters, so "gys=001" and "djinp = 001" both give 1.
    // Anything else gives 2, even "gys=1".
    return line.right(3) == QLatin1String("001") ? 1 : 2;
}

QString withSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString modeText(int mode)
{
    return mode == 1 ? QStringLiteral("001") : QStringLiteral("002");
}

} // namespace

Settings parse(const QStringList& lines)
{
    Settings settings;
    // Order matters: gzml counts only if folderEnabled is already set when its line is reached.
    // Keys that are absent keep their defaults, a repeated mode key takes its last value, and azml
    // is not read back.
    for (const QString& raw : lines) {
        const QString line = trimBlanks(raw);
        if (line.startsWith(QLatin1String("gys")))
            settings.estimateKind = modeFromLine(line);
        else if (line.startsWith(QLatin1String("modi")))
            settings.entryEditMode = modeFromLine(line);
        else if (line.startsWith(QLatin1String("mlid")))
            settings.folderEnabled = line.endsWith(QLatin1Char('1'));
        else if (line.startsWith(QLatin1String("gcszd")))
            continue; // recognised, no effect
        else if (line.startsWith(QLatin1String("djinp")))
            settings.priceInputMode = modeFromLine(line);
        else if (line.startsWith(QLatin1String("gzml")) && settings.folderEnabled)
            settings.workDir = line.mid(5);
    }
    return settings;
}

Settings parseText(const QString& text)
{
    // "\r\n" comes first so that a Windows line end is one break, not two.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    return parse(text.split(lineEnd));
}

Result<Settings> read(const QString& path)
{
    QFile file(path);
    // No file yet, as on a first start, means default settings rather than a failure.
    if (!file.exists())
        return Settings();
    if (!file.open(QIODevice::ReadOnly))
        return Status::failure(QStringLiteral("读取 ") + path, file.errorString());
    return parseText(QString::fromUtf8(file.readAll()));
}

QStringList lines(const Written& values)
{
    return {
        QStringLiteral("gys=") + modeText(values.estimateKind),
        QStringLiteral("modi=") + modeText(values.entryEditMode),
        QStringLiteral("djinp = ") + modeText(values.priceInputMode),
        values.useFolderNextStart ? QStringLiteral("mlid=1") : QStringLiteral("mlid=0"),
        QStringLiteral("gzml=") + values.workDir,
        QStringLiteral("azml=") + values.prevWorkDir,
    };
}

Status write(const QString& path, const Written& values)
{
    const QString operation = QStringLiteral("写入 ") + path;
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failed write
    // leaves the earlier zq.ini whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Status::failure(operation, file.errorString());
    QByteArray bytes;
    for (const QString& line : lines(values))
        bytes += line.toUtf8() + "\r\n";
    if (file.write(bytes) != bytes.size()) {
        // Taken before cancelWriting(), so that the reported text is that of the failed write.
        const QString error = file.errorString();
        file.cancelWriting();
        return Status::failure(operation, error);
    }
    if (!file.commit())
        return Status::failure(operation, file.errorString());
    return Status::success();
}

QString pathFor(const QString& programDir, bool programDirWritable, const QString& configDir)
{
    if (programDirWritable)
        return withSlash(programDir) + QStringLiteral("zq.ini");
    return withSlash(configDir) + QStringLiteral("zq.ini");
}

QString path(const QString& programDir)
{
    const bool writable = QFileInfo(programDir).isWritable();
    QString configDir;
    if (!writable) {
        configDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        // QSaveFile does not create folders, so the configuration folder has to exist before
        // write() is called.
        QDir().mkpath(configDir);
    }
    return pathFor(programDir, writable, configDir);
}

void applyAtStartup(const Settings& settings, AppSettings& state, const QString& currentDir,
                    const QString& defaultWorkDir)
{
    state.estimateKind = settings.estimateKind;
    state.entryEditMode = settings.entryEditMode;
    state.priceInputMode = settings.priceInputMode;
    // Comes from the folder the program was started in, not from the azml line.
    state.prevWorkDir = withSlash(currentDir);
    // The folder is empty when mlid=0 kept gzml from being read, or when gzml had no value; the
    // default folder is used then.
    state.workDir = settings.workDir.isEmpty() ? withSlash(defaultWorkDir) : withSlash(settings.workDir);
}

} // namespace zqini
