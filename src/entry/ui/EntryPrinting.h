// Printing the entry view's idiom: the drawing pass on a printer, page after page, and the
// print, print preview and print setup commands around one printer.
#pragma once

#include <QPrinter>

class CIdiomInfoView;
class QWidget;

/// Prints the view's entry onto `printer` as the view draws it, selection and highlights
/// included, at a logical unit of 1/96 inch: a view 700 pixels wide prints a text block
/// 700/96 inch wide (narrower when the paper is: lines then break at the paper's width).
/// An entry longer than a page goes on over as many pages as it needs, each ending
/// between two lines; a page range of the printer (QPrinter::PageRange) chooses among
/// them. Returns the number of pages printed; 0 when the printer could not start (nothing
/// is said here).
int PrintEntry(CIdiomInfoView& view, QPrinter& printer);

/// The print commands of the entry view on one printer whose settings (printer, paper,
/// margins) last while the program runs.
class CEntryPrintCommands {
  public:
    explicit CEntryPrintCommands(CIdiomInfoView& view);

    /// The print dialog, then printing; a printer that cannot start is reported.
    void OnFilePrint(QWidget* parent);
    /// The print preview window, which can print too.
    void OnFilePrintPreview(QWidget* parent);
    /// The page setup dialog: paper, orientation and margins of later printing.
    void OnFilePrintSetup(QWidget* parent);

    QPrinter& Printer() { return m_printer; }

  private:
    CIdiomInfoView& m_view;
    QPrinter m_printer{QPrinter::HighResolution};
};
