// Printing the entry: pages of the drawing pass, and the print dialogs.
#include "entry/ui/EntryPrinting.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>

#include <algorithm>
#include <vector>

#include "entry/EntryPages.h"
#include "entry/ui/IdiomInfoView.h"
#include "entry/ui/PageGeometry.h"
#include "platform/MessageSink.h"

namespace {

// Logical units to the inch, on the screen and on paper alike.
constexpr double kUnitsPerInch = 96.0;

}  // namespace

int PrintEntry(CIdiomInfoView& view, QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    const double scale = printer.resolution() / kUnitsPerInch;  // device pixels per unit
    // The painter's origin is the top left of the printable area.
    const int pageWidth = static_cast<int>(printer.width() / scale);
    const int pageHeight = std::max(1, static_cast<int>(printer.height() / scale));
    const int width = std::min(view.GetTotalSize().width(), pageWidth);

    CEntryPageBreaks breaks;
    view.WalkLayout(breaks, EntryHeightRule::Keep, width);
    const std::vector<EntryPrintPage> pages =
        breaks.Pages(pageHeight, view.DisplaySettings().topBorder);

    // A page range chosen in the print dialog counts from 1; 0 is an open end.
    const int count = static_cast<int>(pages.size());
    const bool range = printer.printRange() == QPrinter::PageRange;
    const int from = range ? printer.fromPage() : 0;
    const int to = range ? printer.toPage() : 0;
    const int first = from > 0 ? std::min(from, count) : 1;
    const int last = to > 0 ? std::clamp(to, first, count) : count;
    for (int number = first; number <= last; ++number) {
        const EntryPrintPage& page = pages[static_cast<std::size_t>(number - 1)];
        if (number > first)
            printer.newPage();
        // Only this page's lines, whole: the lines of the pages before and after are not
        // drawn at all, so that the page's text holds each line once.
        const std::int64_t top = std::max(page.top, page.origin);
        const std::int64_t bottom = std::min(page.bottom, page.origin + pageHeight);
        const QRect lines(0, ClampToInt(top), pageWidth, ClampToInt(bottom - top));
        painter.save();
        painter.scale(scale, scale);
        painter.translate(0, -static_cast<double>(page.origin));
        painter.setClipRect(lines);
        view.DrawEntry(painter, lines, width, CIdiomInfoView::DrawArea::WholeCells);
        painter.restore();
    }
    painter.end();
    return last - first + 1;
}

CEntryPrintCommands::CEntryPrintCommands(CIdiomInfoView& view) : m_view(view) {}

void CEntryPrintCommands::OnFilePrint(QWidget* parent) {
    QPrintDialog dialog(&m_printer, parent);
    dialog.setWindowTitle(QStringLiteral("打印"));
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintToFile |
                      QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int printed = PrintEntry(m_view, m_printer);
    // The page range was for this printout; the next one and the preview take every page.
    m_printer.setPrintRange(QPrinter::AllPages);
    if (printed == 0) {
        platform::ShowMessage("打印机无法开始打印，请检查打印机和打印设置。",
                              platform::MessageIcon::Warning);
    }
}

void CEntryPrintCommands::OnFilePrintPreview(QWidget* parent) {
    QPrintPreviewDialog dialog(&m_printer, parent);
    dialog.setWindowTitle(QStringLiteral("打印预览"));
    if (parent)
        dialog.resize(parent->window()->size());
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this](QPrinter* printer) { PrintEntry(m_view, *printer); });
    dialog.exec();
}

void CEntryPrintCommands::OnFilePrintSetup(QWidget* parent) {
    QPageSetupDialog dialog(&m_printer, parent);
    dialog.setWindowTitle(QStringLiteral("打印设置"));
    dialog.exec();
}
