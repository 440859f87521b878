// CTrayIcon: the program's icon in the desktop's system tray, with its menu.
#pragma once

#include <QObject>
#include <QSystemTrayIcon>

#include <functional>

class QMenu;

/// Whether the desktop offers a system tray; the frame is given one so that tests can play
/// both kinds of desktop.
using TrayAvailability = std::function<bool()>;

/// Installs and removes the tray icon. A double click on the icon asks for the window to be
/// shown or hidden; the right button opens the menu.
class CTrayIcon : public QObject {
    Q_OBJECT
  public:
    explicit CTrayIcon(TrayAvailability available, QObject* parent = nullptr);

    /// Installs the icon with its tooltip and menu (not owned) unless one is installed;
    /// fails when the desktop has no system tray. Returns whether an icon is installed.
    bool Create(const QIcon& icon, const QString& tooltip, QMenu* menu);
    /// Removes an installed icon.
    void Remove();
    bool IsActive() const;
    /// A short balloon notice from the icon.
    void ShowNotice(const QString& title, const QString& text);

  signals:
    void doubleClicked();

  private:
    TrayAvailability m_available;
    QSystemTrayIcon* m_pIcon = nullptr;
};
