// CLinkLabel: a static text with a colour and font of its own that can act as a link,
// opening its own text (a web address or a "mailto:" address) when clicked.
#pragma once

#include <QLabel>

/// In link mode a left click opens the label's text with the desktop's handler for it, and
/// the link cursor (if one was set) shows over the label; otherwise clicks go on to the
/// window behind it. Link mode is on when the label is made.
class CLinkLabel : public QLabel {
    Q_OBJECT
  public:
    explicit CLinkLabel(const QString& text = QString(), QWidget* parent = nullptr);

    void SetTextColor(const QColor& color);
    void SetFontBold(bool bold);
    void SetFontUnderline(bool underline);
    void SetLink(bool link);
    void SetLinkCursor(const QCursor& cursor);

    bool IsLink() const { return m_bLink; }
    QColor TextColor() const;

  signals:
    /// The label asked the desktop to open `url` (its text).
    void linkOpened(const QString& url);

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    bool m_bLink = true;
};
