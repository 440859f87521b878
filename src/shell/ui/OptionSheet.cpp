// The options sheet.
#include "shell/ui/OptionSheet.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "shell/AppSettings.h"
#include "shell/ui/OptPage1.h"
#include "shell/ui/OptPage2.h"

// Load copies the live settings into each page's own members and PutData then fills the boxes from
// that copy, so each page's Load must come before its PutData.
COptionSheet::COptionSheet(CAppSettings& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings) {
    setObjectName(QStringLiteral("OptionSheet"));
    setWindowTitle(QStringLiteral("选项"));
    m_pTabs = new QTabWidget(this);
    m_pPage1 = new COptPage1(m_pTabs);
    m_pPage2 = new COptPage2(m_pTabs);
    m_pTabs->addTab(m_pPage1, QStringLiteral("系统"));
    m_pTabs->addTab(m_pPage2, QStringLiteral("字体与段落"));
    m_pPage1->Load(settings);
    m_pPage2->Load(settings);
    m_pPage1->PutData();
    m_pPage2->PutData();

    m_pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                          QDialogButtonBox::Apply | QDialogButtonBox::Help,
                                      this);
    OkButton()->setText(QStringLiteral("确定"));
    m_pButtons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    ApplyButton()->setText(QStringLiteral("应用(&A)"));
    HelpButton()->setText(QStringLiteral("帮助"));
    HelpButton()->setShortcut(QKeySequence::HelpContents);
    // Apply stays disabled until a page emits modified(), and OnApply disables it again once the
    // settings are saved.
    ApplyButton()->setEnabled(false);
    connect(m_pButtons, &QDialogButtonBox::accepted, this, &COptionSheet::accept);
    connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ApplyButton(), &QPushButton::clicked, this, &COptionSheet::OnApply);
    connect(m_pButtons, &QDialogButtonBox::helpRequested, this, &COptionSheet::helpRequested);

    const auto enableApply = [this] { ApplyButton()->setEnabled(true); };
    connect(m_pPage1, &COptPage1::modified, this, enableApply);
    connect(m_pPage2, &COptPage2::modified, this, enableApply);
    // Connected only after both tabs exist, so adding them cannot run OnPageChanged and take data
    // from a page that was never shown.
    connect(m_pTabs, &QTabWidget::currentChanged, this, &COptionSheet::OnPageChanged);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs);
    layout->addWidget(m_pButtons);
}

QPushButton* COptionSheet::OkButton() const {
    return m_pButtons->button(QDialogButtonBox::Ok);
}

QPushButton* COptionSheet::ApplyButton() const {
    return m_pButtons->button(QDialogButtonBox::Apply);
}

QPushButton* COptionSheet::HelpButton() const {
    return m_pButtons->button(QDialogButtonBox::Help);
}

void COptionSheet::SetActivePage(int page) {
    if (isVisible()) {
        m_pTabs->setCurrentIndex(page);  // as the user switches: the page left is taken
        return;
    }
    // Chosen before the sheet opens: nothing has been typed to take yet.
    m_bTurningBack = true;
    m_pTabs->setCurrentIndex(page);
    m_bTurningBack = false;
    m_nActivePage = m_pTabs->currentIndex();
}

int COptionSheet::GetActivePage() const {
    return m_pTabs->currentIndex();
}

void COptionSheet::StoreValues(CAppSettings& settings) const {
    m_pPage1->Store(settings);
    m_pPage2->Store(settings);
}

bool COptionSheet::TakeActivePage() {
    // Any value other than kSystemPage means the font page.
    return m_nActivePage == kSystemPage ? m_pPage1->TakeData() : m_pPage2->TakeData();
}

void COptionSheet::OnPageChanged(int index) {
    if (m_bTurningBack)
        return;
    // The page being left must hold valid data; otherwise the user stays on it.
    if (!TakeActivePage()) {
        // The tab widget has already moved when currentChanged arrives, so the sheet turns back
        // itself; the guard stops that switch from running OnPageChanged again and taking the same
        // page a second time.
        m_bTurningBack = true;
        m_pTabs->setCurrentIndex(m_nActivePage);
        m_bTurningBack = false;
        return;
    }
    // From here on, TakeActivePage checks the page just entered.
    m_nActivePage = index;
}

void COptionSheet::OnApply() {
    if (!TakeActivePage())
        return;
    // The page not on view holds what was taken when the user last left it, so both copies are
    // complete here.
    StoreValues(m_settings);
    m_settings.SaveToRegistry();  // says so itself when it cannot
    emit applied();
    ApplyButton()->setEnabled(false);
}

void COptionSheet::accept() {
    // Only the active page needs taking: the other one was taken when the user left it.
    if (TakeActivePage())
        QDialog::accept();
}
