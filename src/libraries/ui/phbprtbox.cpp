/*
 * Builds the output dialog and turns its controls into one value for the caller's callback. The
 * constructor keeps the sheet kind and the callback and sets the controls from the starting
 * choices. From then on the controls themselves hold the state, and choice() reads them afresh at
 * each press of the output button. The callback's answer decides whether the dialog stays up or
 * closes as handed over. Printer setup changes the shared printer and leaves the choices alone.
 */
#include "libraries/ui/phbprtbox.h"

#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "libraries/ui/librarydialog.h"
#include "reports/ui/printersurface.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Sets both text roles, so the colour shows whichever of the two the style draws the caption with.
QRadioButton* option(const char* name, const QString& caption, const QColor& colour, QWidget* parent)
{
    auto* button = formhelpers::named<QRadioButton>(name, caption, parent);
    QPalette palette = button->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    button->setPalette(palette);
    return button;
}

} // namespace

phbprtBOX::phbprtBOX(reports::LibrarySheet sheet, Output output, const LibraryOutputChoice& start, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), kind_(sheet),
      output_(std::move(output))
{
    librarydialog::setUp(this, "phbprtBOX", QStringLiteral("输出"));
    buildControls(start);
}

phbprtBOX::~phbprtBOX() = default;

void phbprtBOX::buildControls(const LibraryOutputChoice& start)
{
    auto* device = new QGroupBox(this);
    printer_ = option("prtsele", QStringLiteral(" &P.打印机"), Qt::blue, device);
    screen_ = option("scrsele", QStringLiteral(" &W.屏幕"), Qt::darkGreen, device);
    auto* group = new QButtonGroup(this);
    group->addButton(printer_);
    group->addButton(screen_);
    (start.printer ? printer_ : screen_)->setChecked(true);
    auto* deviceLayout = new QVBoxLayout(device);
    deviceLayout->addWidget(printer_);
    deviceLayout->addWidget(screen_);

    auto* paper = new QGroupBox(this);
    auto* a4 = formhelpers::named<QRadioButton>("ZH", QStringLiteral("&Z.A4"), paper);
    a4->setChecked(true);
    excel_ = formhelpers::named<QCheckBox>("Check2", QStringLiteral("输出至Excel"), paper);
    excel_->setChecked(start.excel);
    auto* paperLayout = new QVBoxLayout(paper);
    paperLayout->addWidget(a4);
    paperLayout->addWidget(excel_);

    auto* setup = formhelpers::button("Command1", QStringLiteral("&S.打印机设置"), this);
    connect(setup, &QPushButton::clicked, this, &phbprtBOX::printerSetup);
    all_ = formhelpers::named<QCheckBox>("Check1", QStringLiteral("&A.全部"), this);
    all_->setChecked(start.all);
    // The box exists for every sheet kind, so choice() can be written without null checks; for the
    // other kinds it is merely hidden and its tick is ignored.
    all_->setVisible(kind_ == reports::LibrarySheet::SupplementaryLists);

    ok_ = formhelpers::named<QPushButton>("okcmd", QStringLiteral("&P.输出"), this);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &phbprtBOX::output);
    auto* cancel = formhelpers::named<QPushButton>("CANCELCMD", QStringLiteral("&X.取消"), this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* frames = new QHBoxLayout;
    frames->addWidget(device);
    frames->addWidget(paper);
    auto* middle = new QHBoxLayout;
    middle->addWidget(setup);
    middle->addWidget(all_);
    middle->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addSpacing(twipsToPixels(600));
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addLayout(middle);
    layout->addLayout(buttons);
    setFixedSize(sizeHint());
}

LibraryOutputChoice phbprtBOX::choice() const
{
    LibraryOutputChoice c;
    c.printer = printer_->isChecked();
    c.excel = excel_->isChecked();
    // A hidden box must not narrow the output: for a mix library sheet this is true even when the
    // dialog was started with all = false.
    c.all = kind_ != reports::LibrarySheet::SupplementaryLists || all_->isChecked();
    return c;
}

void phbprtBOX::output()
{
    // Calling an empty std::function would throw, so without a callback the button does nothing.
    if (!output_)
        return;
    // The choices are taken at the moment of the press. The flag is set before accept(), so code
    // that runs on the dialog's closing already sees handedOver() as true.
    if (output_(choice()) == After::HandOver) {
        handedOver_ = true;
        accept();
    }
}

void phbprtBOX::printerSetup()
{
    // Cancelling keeps the printer as it was; there is nothing to report.
    QPrintDialog dialog(&reports::sharedPrinter(), this);
    dialog.setWindowTitle(QStringLiteral("打印机设置"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.exec();
}
