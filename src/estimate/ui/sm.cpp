/*
 * Shows one numbered HTML note page in a dialog. The constructor does all the work: it gets the
 * page's caption and path from the finders, builds the widgets, then either loads the file or puts
 * a message with the expected path into the same viewer.
 */
#include "estimate/ui/sm.h"

#include "common/ui/cjkfont.h"
#include "estimate/quotafinders.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

sm::sm(const QString& programDir, int page, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("sm"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(songtiFont(10.5));
    const QString caption = finders::notePageCaption(page);
    setWindowTitle(caption.isEmpty() ? QStringLiteral("说明") : caption);

    ie1_ = new QTextBrowser(this);
    ie1_->setObjectName(QStringLiteral("ie1"));
    ie1_->setOpenExternalLinks(false);
    auto* back = new QPushButton(QStringLiteral("&F.返回"), this);
    back->setObjectName(QStringLiteral("Command1"));
    back->setDefault(true);
    connect(back, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(back);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ie1_, 1);
    layout->addLayout(buttons);
    resize(720, 560);

    const QString path = finders::notePagePath(programDir, page);
    // isFile() is false for a folder of that name as well as for a missing path, so either one
    // leads to the message below. The result is fixed here; a file added later is not noticed by
    // an open window.
    found_ = QFileInfo(path).isFile();
    if (found_) {
        ie1_->setSource(QUrl::fromLocalFile(path));
        return;
    }
    // The book's note pages are data supplied with it; a missing one is told
    // plainly instead of a blank viewer.
    ie1_->setHtml(QStringLiteral("<p><b>找不到说明页 %1.htm。</b></p>"
                                 "<p>定额说明页应放在程序目录中：%2</p>"
                                 "<p>请检查定额库的说明文件是否完整。</p>")
                      .arg(page)
                      .arg(path.toHtmlEscaped()));
}
