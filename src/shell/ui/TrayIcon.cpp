// The tray icon.
#include "shell/ui/TrayIcon.h"

CTrayIcon::CTrayIcon(TrayAvailability available, QObject* parent)
    : QObject(parent),
      m_available(available ? std::move(available) : &QSystemTrayIcon::isSystemTrayAvailable) {}

bool CTrayIcon::Create(const QIcon& icon, const QString& tooltip, QMenu* menu) {
    // A second Create keeps the existing icon and ignores the new icon, tooltip and menu.
    if (m_pIcon)
        return true;
    if (!m_available())
        return false;
    m_pIcon = new QSystemTrayIcon(icon, this);
    m_pIcon->setToolTip(tooltip);
    m_pIcon->setContextMenu(menu);
    connect(m_pIcon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // Only a double click is passed on; every other activation reason is ignored.
                if (reason == QSystemTrayIcon::DoubleClick)
                    emit doubleClicked();
            });
    m_pIcon->show();
    return true;
}

void CTrayIcon::Remove() {
    // Deleting null does nothing, so Remove may be called twice, and Create builds a new icon
    // afterwards.
    delete m_pIcon;
    m_pIcon = nullptr;
}

bool CTrayIcon::IsActive() const {
    return m_pIcon != nullptr;
}

void CTrayIcon::ShowNotice(const QString& title, const QString& text) {
    // Without an icon the notice is dropped; otherwise it shows for 5000 ms.
    if (m_pIcon)
        m_pIcon->showMessage(title, text, QSystemTrayIcon::Information, 5000);
}
