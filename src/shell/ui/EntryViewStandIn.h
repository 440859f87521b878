// A plain stand-in for the entry view, which is built separately: it keeps the document and
// shows the idiom's title and fields as plain text. Its interface is the real view's.
#pragma once

#include <QPainter>
#include <QWidget>

#include <memory>
#include <string>

#include "entry/IdiomInfoDoc.h"
#include "library/IdiomLibrary.h"
#include "platform/ui/GbkQString.h"
#include "shell/AppSettings.h"

// Draws the document's current entry as wrapped text and hands entry, highlight and clear requests
// to the document it was given, repainting after each.
class CEntryViewStandIn : public QWidget {
  public:
    CEntryViewStandIn(CIdiomInfoDoc& document, const CAppSettings& settings,
                      const std::string& programFolder, QWidget* parent = nullptr)
        : QWidget(parent), m_document(document), m_settings(settings) {
        (void)programFolder;
        // With the Base palette role filled in, the pane shows a plain background whenever
        // paintEvent draws nothing.
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Base);
    }
    void ShowEntry(const CIdiomLibrary& library, int position) {
        // The old entry's highlights are dropped before the new entry loads, so hits never carry
        // over to another idiom.
        m_document.SetHighlights(nullptr);
        m_document.LoadEntry(library, position);
        update();
    }
    void SetHighlights(std::shared_ptr<const HitList> hits) {
        m_document.SetHighlights(std::move(hits));
        update();
    }
    void ApplySettings() { update(); }
    void ClearEntry() {
        // m_document is a reference, so this assignment empties the document the view was built
        // with, which the frame shares; it does not rebind the view.
        m_document = CIdiomInfoDoc();
        update();
    }
    CIdiomInfoDoc& GetDocument() { return m_document; }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (!m_document.HasEntry())
            return;
        const IdiomRecord& r = m_document.GetFields();
        QPainter painter(this);
        // The title and fields are GBK and are converted for Qt; the 20-pixel inset keeps the text
        // off the pane's edges.
        painter.drawText(rect().adjusted(20, 20, -20, -20), Qt::TextWordWrap,
                         ui::FromGbk(m_document.GetTitle()) + "\n\n" + ui::FromGbk(r.pinyin) +
                             "\n\n" + ui::FromGbk(r.explanation));
    }

  private:
    CIdiomInfoDoc& m_document;
    const CAppSettings& m_settings;
};
