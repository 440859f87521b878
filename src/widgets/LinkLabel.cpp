// The link label of the About box.
#include "widgets/LinkLabel.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

CLinkLabel::CLinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
}

void CLinkLabel::SetTextColor(const QColor& color) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, color);
    setPalette(palette);
    repaint();
}

QColor CLinkLabel::TextColor() const {
    return palette().color(QPalette::WindowText);
}

void CLinkLabel::SetFontBold(bool bold) {
    QFont font = this->font();
    font.setBold(bold);
    setFont(font);
    repaint();
}

void CLinkLabel::SetFontUnderline(bool underline) {
    QFont font = this->font();
    font.setUnderline(underline);
    setFont(font);
    repaint();
}

void CLinkLabel::SetLink(bool link) {
    m_bLink = link;
}

void CLinkLabel::SetLinkCursor(const QCursor& cursor) {
    setCursor(cursor);
}

void CLinkLabel::mousePressEvent(QMouseEvent* event) {
    if (!m_bLink || event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);  // not taken: the window behind gets it
        return;
    }
    // Whether the desktop could open it is not checked, as with the help menu's links.
    const QString url = text();
    QDesktopServices::openUrl(QUrl(url));
    emit linkOpened(url);
    event->accept();
}
