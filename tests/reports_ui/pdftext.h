#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The text of a PDF as pdftotext gives it back, page after page: the text
// layer a viewer searches and copies, as it stands.
inline QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline int pdfPages(const QString& text)
{
    return static_cast<int>(text.count(QLatin1Char('\f')));
}

// A text as it is searched for in pdfText().
inline QString searched(const char* text)
{
    return QString::fromUtf8(text);
}
