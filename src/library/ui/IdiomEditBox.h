// CIdiomEditBox: the dialog in which the user types a new idiom or changes one: the idiom
// text and the seven texts of its record, the pinyin proposed while the idiom is typed.
#pragma once

#include <QDialog>

#include <array>

#include "library/IdiomEditFlow.h"

class QLineEdit;
class QPushButton;

/// A modal dialog over an idiom's texts. It never touches the library: the caller sets the
/// caption and the texts, runs it, and after OK reads the texts and the key pinyin.
/// Every box is a plain-text editor with an input method; the idiom box takes at most 39
/// GBK bytes. OK refuses an empty idiom or explanation, and any text that has no GBK form.
class CIdiomEditBox : public QDialog {
    Q_OBJECT
  public:
    /// The boxes, in their tab order.
    enum Field { Idiom, Pinyin, Explanation, Example, Synonyms, Antonyms, Source, Note, kFieldCount };

    explicit CIdiomEditBox(QWidget* parent = nullptr);

    /// Before the dialog opens: its caption and the texts it shows (GBK). The pinyin box
    /// keeps the pinyin it is given: only the user's edits of the idiom box fill it in.
    void SetCaption(const QString& caption);
    void SetFields(const IdiomEditFields& fields);
    /// After OK: the texts as taken, line breaks of the multi-line boxes as CR LF, and the
    /// key pinyin of the idiom text.
    const IdiomEditFields& GetFields() const { return m_fields; }

    /// The box of `field`: a QLineEdit, or a CDialogTextEdit for the multi-line texts.
    QWidget* Editor(Field field) const { return m_editors[field]; }
    /// The box's text as the user sees it.
    QString EditorText(Field field) const;
    QPushButton* OkButton() const { return m_pOk; }

    /// The OK handler: takes the texts and stays open after saying what is wrong.
    void accept() override;

    static constexpr std::size_t kIdiomMaxBytes = 39;

  private:
    void AddField(Field field, const QString& label, bool multiLine);
    void SetEditorText(Field field, const QString& text);
    /// The user changed the idiom text: the pinyin box gets its pinyin, syllables
    /// separated by spaces.
    void FillInPinyin();
    /// The boxes' texts into m_fields; false (after a message, the box focused) when one
    /// holds a character with no GBK form.
    bool TakeFields();

    std::array<QWidget*, kFieldCount> m_editors{};
    std::array<QString, kFieldCount> m_labels;
    QLineEdit* m_pIdiomBox = nullptr;
    QPushButton* m_pOk = nullptr;
    IdiomEditFields m_fields;
    bool m_bExchanging = false;  ///< the dialog itself is filling the boxes
};
