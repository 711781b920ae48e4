/*
 * Checks that the help document can be opened, then shows it in a single modeless window that
 * later calls reuse; a failed check ends in a message and a null return.
 */
#include "app/ui/zqhelp.h"

#include "common/prompter.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Closing the dialog deletes it, which resets this QPointer to null, so the next call builds a
// fresh window instead of touching a dead one.
QPointer<zqhelp>& openWindow()
{
    static QPointer<zqhelp> window;
    return window;
}

} // namespace

zqhelp::zqhelp(const QString& file, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("zqhelp"));
    setWindowTitle(QStringLiteral("帮助"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("helpText"));
    browser_->setOpenLinks(true);
    browser_->setOpenExternalLinks(false);
    browser_->setSource(QUrl::fromLocalFile(file));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(760, 600);
}

zqhelp* zqhelp::show(const QString& programDir, Prompter& prompter, QWidget* parent)
{
    // Plain concatenation: programDir must end with a separator, as "/opt/app/" gives
    // "/opt/app/zqhelp.htm".
    const QString file = programDir + QString::fromLatin1(kFileName);
    if (!QFileInfo(file).isFile()) {
        prompter.message(QStringLiteral("帮助文件不存在：%1\n帮助文件随程序生成在程序目录中，请重新生成程序（scripts/build.sh）。")
                             .arg(file),
                         Prompter::Buttons::Ok, Prompter::Icon::Information);
        return nullptr;
    }
    // Trial open only, to get an error text for the message; the browser loads the file itself.
    QFile readable(file);
    if (!readable.open(QIODevice::ReadOnly)) {
        prompter.message(QStringLiteral("无法读取帮助文件：%1（%2）").arg(file, readable.errorString()),
                         Prompter::Buttons::Ok, Prompter::Icon::Warning);
        return nullptr;
    }
    QPointer<zqhelp>& window = openWindow();
    // An open window keeps its first parent and its current page.
    if (!window)
        window = new zqhelp(file, parent);
    // Qualified because the static show hides the inherited one.
    window->QDialog::show();
    window->raise();
    window->activateWindow();
    return window;
}
