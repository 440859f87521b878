// The About box.
#include "library/ui/AboutBox.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "res/Resources.h"
#include "shell/ui/Maker.h"
#include "widgets/LinkLabel.h"

namespace {

QString FromUtf8(const std::string& text) {
    // The explicit size converts exactly text.size() bytes instead of stopping at a NUL.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QLineEdit* ReadOnlyBox(const std::string& text, QWidget* parent) {
    // A line edit rather than a label, so a long value can be selected and scrolled; `parent` owns
    // it.
    auto* box = new QLineEdit(FromUtf8(text), parent);
    box->setReadOnly(true);
    box->setCursorPosition(0);  // a long path shows its start
    return box;
}

}  // namespace

// m_info is taken once here, so the box shows the library as it was when opened and does not
// follow later changes.
CAboutBox::CAboutBox(const CIdiomLibrary& library, QWidget* parent)
    : QDialog(parent), m_info(GetLibraryInfo(library)) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("关于 Quillmere Sage"));

    auto* icon = new QLabel(this);
    icon->setPixmap(res::AppIcon().pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);

    m_pVersion = new CLinkLabel(QStringLiteral("QuillmereSage Version 1.1"), this);
    // Only the mail and web labels act as links below; the version and rights labels stay plain
    // bold text.
    m_pVersion->SetLink(false);
    m_pVersion->SetFontBold(true);
    m_pVersion->SetTextColor(QColor(0, 0, 255));
    m_pMail = new CLinkLabel(QString::fromUtf8(maker::kMailTo), this);
    m_pWeb = new CLinkLabel(QString::fromUtf8(maker::kWebSite), this);
    for (CLinkLabel* link : {m_pMail, m_pWeb}) {
        link->SetLink(true);
        link->SetLinkCursor(Qt::PointingHandCursor);
        link->SetTextColor(QColor(0, 0, 255));
        link->SetFontUnderline(true);
    }
    m_pRights = new CLinkLabel(QString::fromUtf8(maker::kRightsNotice), this);
    m_pRights->SetLink(false);
    m_pRights->SetFontBold(true);

    auto* labels = new QVBoxLayout;
    for (QLabel* label : {static_cast<QLabel*>(m_pVersion), static_cast<QLabel*>(m_pMail),
                          static_cast<QLabel*>(m_pWeb), static_cast<QLabel*>(m_pRights)}) {
        // A Maximum horizontal policy keeps each label no wider than its text, and AlignLeft lines
        // them up on the left.
        label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        labels->addWidget(label, 0, Qt::AlignLeft);
    }
    labels->addStretch();

    auto* ok = new QPushButton(QStringLiteral("确定(&O)"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* okColumn = new QVBoxLayout;
    okColumn->addWidget(ok);
    // The stretch under OK keeps the button at the top, level with the labels.
    okColumn->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(labels, 1);
    top->addLayout(okColumn);

    auto* group = new QGroupBox(QStringLiteral("引用库信息"), this);
    auto* form = new QFormLayout(group);
    m_pIndexPath = ReadOnlyBox(m_info.indexPath, group);
    m_pDataPath = ReadOnlyBox(m_info.dataPath, group);
    m_pCount = ReadOnlyBox(m_info.idiomCount, group);
    m_pFileVersion = ReadOnlyBox(m_info.fileVersion, group);
    m_pUpdateDate = ReadOnlyBox(m_info.updateDate, group);
    m_pCredits = new QPlainTextEdit(FromUtf8(m_info.credits), group);
    m_pCredits->setReadOnly(true);
    // Tab moves focus out of the credits box instead of being taken by it.
    m_pCredits->setTabChangesFocus(true);
    m_pCredits->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_pCredits->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Four text lines plus 12 pixels high; longer credits scroll.
    m_pCredits->setFixedHeight(m_pCredits->fontMetrics().lineSpacing() * 4 + 12);
    form->addRow(QStringLiteral("索引文件："), m_pIndexPath);
    form->addRow(QStringLiteral("数据文件："), m_pDataPath);
    form->addRow(QStringLiteral("成语总数："), m_pCount);
    form->addRow(QStringLiteral("文件版本："), m_pFileVersion);
    form->addRow(QStringLiteral("更新日期："), m_pUpdateDate);
    form->addRow(QStringLiteral("版权信息："), m_pCredits);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(fontMetrics().height());
    layout->addWidget(group);
    // About 72 average characters wide, so the paths have room before they scroll.
    setMinimumWidth(fontMetrics().averageCharWidth() * 72);
    ok->setFocus();
}
