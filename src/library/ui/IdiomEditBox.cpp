// The idiom edit dialog.
#include "library/ui/IdiomEditBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Gbk.h"
#include "platform/MessageSink.h"
#include "platform/Pinyin.h"
#include "platform/ui/GbkLimitValidator.h"
#include "platform/ui/GbkQString.h"
#include "widgets/DialogTextEdit.h"

namespace {

// The record field behind each box (the idiom text has none).
std::string* RecordText(IdiomEditFields& fields, CIdiomEditBox::Field field) {
    // Maps each Field to the string in IdiomEditFields that SetFields and TakeFields exchange with
    // its box; Idiom maps to fields.text. kFieldCount gives nullptr, but every caller loops below
    // kFieldCount, so it is not asked for.
    IdiomRecord& r = fields.record;
    switch (field) {
        case CIdiomEditBox::Idiom:
            return &fields.text;
        case CIdiomEditBox::Pinyin:
            return &r.pinyin;
        case CIdiomEditBox::Explanation:
            return &r.explanation;
        case CIdiomEditBox::Example:
            return &r.example;
        case CIdiomEditBox::Synonyms:
            return &r.synonyms;
        case CIdiomEditBox::Antonyms:
            return &r.antonyms;
        case CIdiomEditBox::Source:
            return &r.source;
        case CIdiomEditBox::Note:
            return &r.note;
        case CIdiomEditBox::kFieldCount:
            break;
    }
    return nullptr;
}

// The records keep line breaks as CR LF; the boxes show them as line feeds.
QString ShownText(const std::string& gbkText) {
    // TakeFields turns line feeds back into CR LF, but only for multi-line boxes.
    QString text = ui::FromGbk(gbkText);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

}  // namespace

CIdiomEditBox::CIdiomEditBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("IdiomEditBox"));
    // AddField fills m_labels and m_editors by field number, and the loop below lays out row f for
    // field f, so the grid order follows the Field values, not the order of these calls.
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    AddField(Idiom, QStringLiteral("成语(&I)："), false);
    AddField(Pinyin, QStringLiteral("拼音(&P)："), false);
    AddField(Explanation, QStringLiteral("解释(&E)："), true);
    AddField(Example, QStringLiteral("例句(&X)："), true);
    AddField(Synonyms, QStringLiteral("近义词(&S)："), false);
    AddField(Antonyms, QStringLiteral("反义词(&A)："), false);
    AddField(Source, QStringLiteral("出处(&R)："), true);
    AddField(Note, QStringLiteral("备注(&N)："), true);
    const int boxWidth = fontMetrics().averageCharWidth() * 60;
    for (int f = 0; f < kFieldCount; ++f) {
        auto* label = new QLabel(m_labels[f], this);
        // The buddy lets the label's & shortcut move focus to its box.
        label->setBuddy(m_editors[f]);
        // Multi-line boxes get top-aligned labels and take the spare height; single-line rows keep
        // their size.
        const bool multiLine = qobject_cast<CDialogTextEdit*>(m_editors[f]) != nullptr;
        grid->addWidget(label, f, 0, multiLine ? Qt::AlignRight | Qt::AlignTop : Qt::AlignRight);
        grid->addWidget(m_editors[f], f, 1);
        m_editors[f]->setMinimumWidth(boxWidth);
        if (multiLine)
            grid->setRowStretch(f, 1);
    }

    m_pIdiomBox = static_cast<QLineEdit*>(m_editors[Idiom]);
    // Holds typed idiom text to kIdiomMaxBytes; the box owns the validator.
    m_pIdiomBox->setValidator(new CGbkLimitValidator(kIdiomMaxBytes, m_pIdiomBox));
    // Typing an idiom refills the pinyin box; m_bExchanging suppresses this while SetFields writes
    // the boxes, so loading an idiom keeps its stored pinyin.
    connect(m_pIdiomBox, &QLineEdit::textChanged, this, [this] {
        if (!m_bExchanging)
            FillInPinyin();
    });

    m_pOk = new QPushButton(QStringLiteral("确定(&O)"), this);
    m_pOk->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    connect(m_pOk, &QPushButton::clicked, this, &CIdiomEditBox::accept);
    connect(cancel, &QPushButton::clicked, this, &CIdiomEditBox::reject);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_pOk);
    buttons->addWidget(cancel);
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
    m_pIdiomBox->setFocus();
}

// Only creates the box and stores its label; the constructor's loop puts both into the grid.
void CIdiomEditBox::AddField(Field field, const QString& label, bool multiLine) {
    m_labels[field] = label;
    if (multiLine) {
        auto* box = new CDialogTextEdit(this);
        box->SetVisibleLines(3);
        m_editors[field] = box;
    } else {
        m_editors[field] = new QLineEdit(this);
    }
}

void CIdiomEditBox::SetCaption(const QString& caption) {
    setWindowTitle(caption);
}

QString CIdiomEditBox::EditorText(Field field) const {
    // The editors are either QLineEdit or CDialogTextEdit, so anything that is not a line edit is
    // cast to the text edit.
    if (auto* line = qobject_cast<QLineEdit*>(m_editors[field]))
        return line->text();
    return static_cast<CDialogTextEdit*>(m_editors[field])->toPlainText();
}

void CIdiomEditBox::SetEditorText(Field field, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(m_editors[field])) {
        line->setText(text);
    } else {
        static_cast<CDialogTextEdit*>(m_editors[field])->setPlainText(text);
    }
}

void CIdiomEditBox::SetFields(const IdiomEditFields& fields) {
    // m_fields keeps the whole set, including keyPinyin, which no box shows; TakeFields carries it
    // over.
    m_fields = fields;
    m_bExchanging = true;
    for (int f = 0; f < kFieldCount; ++f)
        SetEditorText(static_cast<Field>(f), ShownText(*RecordText(m_fields, static_cast<Field>(f))));
    m_bExchanging = false;
}

void CIdiomEditBox::FillInPinyin() {
    // Text with no GBK form has no pinyin either: OK will refuse it, so the box stays.
    const std::optional<std::string> text = ui::ToGbk(m_pIdiomBox->text());
    if (!text)
        return;
    char pinyin[256];
    // GetPY writes the pinyin of the GBK text into the 256-byte buffer, with " " passed as the
    // separator.
    platform::GetPY(text->c_str(), pinyin, sizeof pinyin, " ");
    m_bExchanging = true;
    SetEditorText(Pinyin, ui::FromGbk(pinyin));
    m_bExchanging = false;
}

// Reads every box into a fresh IdiomEditFields, so m_fields changes only when all boxes convert;
// at the first box that does not, it warns, focuses that box and returns false.
bool CIdiomEditBox::TakeFields() {
    IdiomEditFields taken;
    for (int f = 0; f < kFieldCount; ++f) {
        const Field field = static_cast<Field>(f);
        QString text = EditorText(field);
        if (qobject_cast<CDialogTextEdit*>(m_editors[f]))
            text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        std::optional<std::string> gbkText = ui::ToGbk(text);
        if (!gbkText) {
            QString name = m_labels[f];
            // The warning names the field by its label cut at the '(' of its shortcut.
            name.truncate(name.indexOf(QLatin1Char('(')));
            platform::ShowMessage(
                QStringLiteral("“%1”中有成语库无法保存的字符（例如表情符号或 GBK 以外的生僻字），"
                               "请修改后再确定。")
                    .arg(name)
                    .toStdString(),
                platform::MessageIcon::Warning);
            m_editors[f]->setFocus();
            return false;
        }
        *RecordText(taken, field) = std::move(*gbkText);
    }
    // The box keeps to the limit; text set from outside is held to it here.
    taken.text = std::string(gbk::TruncateToBytes(taken.text, kIdiomMaxBytes));
    // keyPinyin has no box, so it is carried from m_fields; accept then replaces it.
    taken.keyPinyin = m_fields.keyPinyin;
    m_fields = std::move(taken);
    return true;
}

void CIdiomEditBox::accept() {
    // On any failure the dialog stays open with the boxes as typed.
    if (!TakeFields())
        return;
    // An idiom needs both text and explanation; every other field may be empty.
    if (m_fields.text.empty() || m_fields.record.explanation.empty()) {
        platform::ShowMessage("成语信息填写不完整！");
        return;
    }
    // keyPinyin is made again from the final text, so a changed idiom gets a key that fits it.
    m_fields.keyPinyin = platform::MakeKeyPinyin(m_fields.text);
    QDialog::accept();
}
