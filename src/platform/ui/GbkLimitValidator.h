// CGbkLimitValidator: keeps a line edit's text within a number of GBK bytes, the measure the
// library's fixed-size fields use.
#pragma once

#include <QValidator>

#include <cstddef>

/// The GBK length of `text`: one byte for ASCII, the bytes of its GBK form for any other
/// character, and two for a character that has none (such text is refused when it is taken).
std::size_t GbkByteCount(QStringView text);

/// Counts the text in GBK bytes however it arrives: typed, pasted, or committed by an input
/// method. Of an insertion that would pass the limit only the whole characters that fit are
/// kept (when none fits the text stays as it was), as a Windows edit box with a byte limit does. One
/// validator serves one line edit: it remembers the text it last accepted.
class CGbkLimitValidator : public QValidator {
    Q_OBJECT
  public:
    CGbkLimitValidator(std::size_t maxBytes, QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;
    std::size_t MaxBytes() const { return m_nMaxBytes; }

  private:
    std::size_t m_nMaxBytes;
    mutable QString m_last;  ///< the text as last accepted
};
