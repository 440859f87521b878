// The options page 字体与段落.
#include "shell/ui/OptPage2.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

#include "platform/MessageSink.h"
#include "platform/ui/GbkLimitValidator.h"
#include "platform/ui/GbkQString.h"
#include "shell/OptionLists.h"
#include "shell/ui/TextColorComboBox.h"

namespace {

/// Room for a face name: what the settings store reads back.
constexpr std::size_t kFaceNameMaxBytes = 255;

// NoInsert keeps typed text out of the list, so the suggestions stay as they were built.
QComboBox* EditableCombo(QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

// The scalable families of this machine: those that write Chinese first, each group in the
// font database's order.
QStringList ScalableFamilies() {
    // Two lists keep the font database's order inside each group while putting the families that
    // write Chinese first.
    QStringList chinese;
    QStringList others;
    for (const QString& family : QFontDatabase::families()) {
        // Private families and families that cannot scale are not offered.
        if (QFontDatabase::isPrivateFamily(family) || !QFontDatabase::isScalable(family))
            continue;
        const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
        const bool writesChinese = systems.contains(QFontDatabase::SimplifiedChinese) ||
                                   systems.contains(QFontDatabase::TraditionalChinese);
        (writesChinese ? chinese : others).append(family);
    }
    // Chinese families come first, then the rest.
    return chinese + others;
}

// The numeric settings behind the boxes, in the order of COptPage2::NumberBox.
struct NumberField {
    // Each entry pairs a page field with its settings field. Load, Store, PutData and TakeData all
    // walk this one table.
    std::int32_t COptPage2::*page;
    std::int32_t CAppSettings::*settings;
};
// Entry i must describe NumberBox i, because PutData and TakeData turn the loop index into a
// NumberBox. Reordering either list would swap the values between boxes.
constexpr NumberField kNumberFields[COptPage2::kNumberBoxCount] = {
    {&COptPage2::m_nTextFontSize, &CAppSettings::m_nTextFontSize},
    {&COptPage2::m_nTitleFontSize, &CAppSettings::m_nTitleFontSize},
    {&COptPage2::m_nLineSpace, &CAppSettings::m_nLineSpace},
    {&COptPage2::m_nParagraphSpace, &CAppSettings::m_nParagraphSpace},
    {&COptPage2::m_nCharSpace, &CAppSettings::m_nCharSpace},
    {&COptPage2::m_nLeftBorder, &CAppSettings::m_nLeftBorder},
    {&COptPage2::m_nRightBorder, &CAppSettings::m_nRightBorder},
    {&COptPage2::m_nTopBorder, &CAppSettings::m_nTopBorder},
    {&COptPage2::m_nTextIndent, &CAppSettings::m_nTextIndent},
};

// Turns a list of integers into their decimal strings for a combo box's suggestions.
QStringList Numbers(std::span<const int> values) {
    QStringList texts;
    for (int value : values)
        texts.append(QString::number(value));
    return texts;
}

}  // namespace

// Builds the font grid and the spacing and margin groups. It then fills the suggestion lists and
// connects every box to the modified signal, which is muted while PutData runs.
COptPage2::COptPage2(QWidget* parent) : QWidget(parent) {
    auto* fonts = new QGroupBox(QStringLiteral("字体"), this);
    m_pTextFont = EditableCombo(fonts);
    m_pTitleFont = EditableCombo(fonts);
    m_pTextColor = new CTextColorComboBox(fonts);
    m_pTitleColor = new CTextColorComboBox(fonts);
    for (QComboBox*& box : m_numbers)
        box = EditableCombo(this);
    for (QComboBox* box : {m_pTextFont, m_pTitleFont}) {
        box->setMinimumWidth(fontMetrics().averageCharWidth() * 24);
        // The validator caps the length of a typed face name, keeping it within what the settings
        // store reads back.
        box->lineEdit()->setValidator(new CGbkLimitValidator(kFaceNameMaxBytes, box));
    }
    auto* fontGrid = new QGridLayout(fonts);
    // Each row puts a right-aligned label in one column and its box in the next. The label's buddy
    // gives keyboard access to the box.
    const auto addRow = [fontGrid, fonts](int row, const QString& label, QWidget* box, int column) {
        auto* text = new QLabel(label, fonts);
        text->setBuddy(box);
        fontGrid->addWidget(text, row, column, Qt::AlignRight);
        fontGrid->addWidget(box, row, column + 1);
    };
    addRow(0, QStringLiteral("正文字体："), m_pTextFont, 0);
    addRow(1, QStringLiteral("正文字体大小："), m_numbers[TextSize], 0);
    addRow(2, QStringLiteral("正文颜色："), m_pTextColor, 0);
    addRow(0, QStringLiteral("标题字体："), m_pTitleFont, 2);
    addRow(1, QStringLiteral("标题字体大小："), m_numbers[TitleSize], 2);
    addRow(2, QStringLiteral("标题颜色："), m_pTitleColor, 2);
    // Only the box columns grow when the page widens.
    fontGrid->setColumnStretch(1, 1);
    fontGrid->setColumnStretch(3, 1);

    // Builds one titled group with a form row for each label and NumberBox pair.
    const auto group = [this](const QString& title,
                              std::initializer_list<std::pair<QString, NumberBox>> rows) {
        auto* box = new QGroupBox(title, this);
        auto* form = new QFormLayout(box);
        for (const auto& [label, number] : rows)
            form->addRow(label, m_numbers[number]);
        return box;
    };
    QGroupBox* spacing = group(QStringLiteral("间距"), {{QStringLiteral("行间距："), LineSpace},
                                                      {QStringLiteral("段落间距："), ParagraphSpace},
                                                      {QStringLiteral("字间距："), CharSpace}});
    QGroupBox* borders = group(QStringLiteral("边距"), {{QStringLiteral("左边距："), LeftBorder},
                                                      {QStringLiteral("右边距："), RightBorder},
                                                      {QStringLiteral("上边距："), TopBorder},
                                                      {QStringLiteral("正文缩进："), TextIndent}});
    auto* lower = new QHBoxLayout;
    lower->addWidget(spacing, 1, Qt::AlignTop);
    lower->addWidget(borders, 1, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fonts);
    layout->addLayout(lower);
    layout->addStretch();

    // Tab order: the text font's three boxes, the title font's, then spacing and margins.
    QWidget* const order[] = {m_pTextFont,           m_numbers[TextSize],     m_pTextColor,
                              m_pTitleFont,          m_numbers[TitleSize],    m_pTitleColor,
                              m_numbers[LineSpace],  m_numbers[ParagraphSpace],
                              m_numbers[CharSpace],  m_numbers[LeftBorder],   m_numbers[RightBorder],
                              m_numbers[TopBorder],  m_numbers[TextIndent]};
    // Chains each widget to the next: 13 widgets give 12 setTabOrder calls.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The suggestion lists; the values themselves are written by PutData.
    const QStringList families = ScalableFamilies();
    // Both font boxes get the same suggestion list.
    m_pTextFont->addItems(families);
    m_pTitleFont->addItems(families);
    m_numbers[TextSize]->addItems(Numbers(options::FontSizes()));
    m_numbers[TitleSize]->addItems(Numbers(options::FontSizes()));
    // These six boxes share the spacing list. The character-spacing box gets its own list.
    for (NumberBox box : {LineSpace, ParagraphSpace, LeftBorder, RightBorder, TopBorder, TextIndent})
        m_numbers[box]->addItems(Numbers(options::Spacings()));
    m_numbers[CharSpace]->addItems(Numbers(options::CharSpacings()));

    const auto changed = [this] {
        if (!m_bExchanging)
            emit modified();
    };
    // Both signals are needed because picking a suggestion changes the index while typing changes
    // only the edit text.
    for (QComboBox* box : m_numbers) {
        connect(box, &QComboBox::currentIndexChanged, this, changed);
        connect(box, &QComboBox::editTextChanged, this, changed);
    }
    for (QComboBox* box : {m_pTextFont, m_pTitleFont}) {
        connect(box, &QComboBox::currentIndexChanged, this, changed);
        connect(box, &QComboBox::editTextChanged, this, changed);
    }
    // activated fires only for a user's choice, so showing a colour through SetColorList never
    // calls OnColorChosen.
    connect(m_pTextColor, &QComboBox::activated, this,
            [this](int index) { OnColorChosen(m_pTextColor, m_crTextColor, index); });
    connect(m_pTitleColor, &QComboBox::activated, this,
            [this](int index) { OnColorChosen(m_pTitleColor, m_crTitleColor, index); });
}

// Returns a pointer into this page's field for the given box, through the shared table.
std::int32_t* COptPage2::NumberMember(NumberBox box) {
    return &(this->*kNumberFields[box].page);
}

void COptPage2::Load(const CAppSettings& s) {
    m_strTextFontName = s.m_strTextFontName;
    m_strTitleFontName = s.m_strTitleFontName;
    m_crTextColor = s.m_crTextColor;
    m_crTitleColor = s.m_crTitleColor;
    // Copies all nine numeric values through the table.
    for (const NumberField& field : kNumberFields)
        this->*field.page = s.*field.settings;
}

void COptPage2::Store(CAppSettings& s) const {
    s.m_strTextFontName = m_strTextFontName;
    s.m_strTitleFontName = m_strTitleFontName;
    s.m_crTextColor = m_crTextColor;
    s.m_crTitleColor = m_crTitleColor;
    for (const NumberField& field : kNumberFields)
        s.*field.settings = this->*field.page;
}

// Writes the copy into the controls with m_bExchanging set, so nothing emits modified. Fonts and
// numbers become edit text, and the colours are set through SetColorList.
void COptPage2::PutData() {
    m_bExchanging = true;
    m_pTextFont->setEditText(ui::FromGbk(m_strTextFontName));
    m_pTitleFont->setEditText(ui::FromGbk(m_strTitleFontName));
    for (int i = 0; i < kNumberBoxCount; ++i)
        m_numbers[i]->setEditText(QString::number(*NumberMember(static_cast<NumberBox>(i))));
    m_pTextColor->SetColorList(m_crTextColor);
    m_pTitleColor->SetColorList(m_crTitleColor);
    m_bExchanging = false;
}

// All or nothing: font names and numbers are first checked into locals, and the members are
// written only once every box passes. For example, if the title font holds an emoji, the focus
// moves there and no value changes.
bool COptPage2::TakeData() {
    std::optional<std::string> names[2];
    QComboBox* const fontBoxes[2] = {m_pTextFont, m_pTitleFont};
    for (int i = 0; i < 2; ++i) {
        // ToGbk gives nullopt when a character has no GBK form.
        names[i] = ui::ToGbk(fontBoxes[i]->currentText());
        if (!names[i]) {
            platform::ShowMessage(
                QStringLiteral("“%1”中有无法保存的字符（例如表情符号或 GBK 以外的生僻字），请修改。")
                    .arg(i == 0 ? QStringLiteral("正文字体") : QStringLiteral("标题字体"))
                    .toStdString(),
                platform::MessageIcon::Warning);
            fontBoxes[i]->setFocus();
            return false;
        }
    }
    std::int32_t numbers[kNumberBoxCount];
    for (int i = 0; i < kNumberBoxCount; ++i) {
        const std::optional<std::int32_t> value =
            options::ParseDialogInteger(m_numbers[i]->currentText().toStdString());
        // Only integer parsing is checked here. The first box that fails takes the focus with its
        // text selected.
        if (!value) {
            platform::ShowMessage(std::string(options::kEnterIntegerText),
                                  platform::MessageIcon::Warning);
            m_numbers[i]->setFocus();
            m_numbers[i]->lineEdit()->selectAll();
            return false;
        }
        numbers[i] = *value;
    }
    // Members are written only now, after every box has passed.
    m_strTextFontName = std::move(*names[0]);
    m_strTitleFontName = std::move(*names[1]);
    for (int i = 0; i < kNumberBoxCount; ++i)
        *NumberMember(static_cast<NumberBox>(i)) = numbers[i];
    // The colours are taken as they are chosen.
    return true;
}

// Handles a colour pick. The "other" item opens a colour dialog, and any other item takes its
// listed colour.
void COptPage2::OnColorChosen(CTextColorComboBox* box, COLORREF& member, int index) {
    if (box->IsOtherItem(index)) {
        // The dialog opens on red and uses Qt's own dialog rather than the system's.
        const QColor chosen = QColorDialog::getColor(QColor(255, 0, 0), this, QString(),
                                                     QColorDialog::DontUseNativeDialog);
        if (chosen.isValid()) {
            // Packed with red in the low byte, then green, then blue. For example, QColor(255,
            // 128, 0) gives 0x80FF.
            member = static_cast<COLORREF>(chosen.red()) |
                     (static_cast<COLORREF>(chosen.green()) << 8) |
                     (static_cast<COLORREF>(chosen.blue()) << 16);
        }
        // After a cancel, member still holds the earlier colour, and the box is set back to it.
        box->SelectColor(member);  // a cancelled dialog: the colour in force before
    } else {
        member = box->ColorAt(index);
    }
    // modified is emitted for every activation, including a cancelled dialog.
    emit modified();
}
