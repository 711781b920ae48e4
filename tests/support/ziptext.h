#pragma once

// A member of a zip file (an xlsx workbook) as text, through unzip; empty
// when unzip does not finish.

#include <QProcess>
#include <QString>
#include <QStringList>

inline QString zipText(const QString& path, const QString& member)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, member});
    if (!unzip.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(unzip.readAllStandardOutput());
}
