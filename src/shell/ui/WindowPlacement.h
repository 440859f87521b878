// The main window's size, position and bar layout, kept between runs under the framework's
// per-user profile key.
#pragma once

#include <QByteArray>

struct WindowPlacement {
    QByteArray geometry;  ///< QWidget::saveGeometry
    QByteArray state;     ///< QMainWindow::saveState: bars, their places and sizes
};

/// HKEY_CURRENT_USER\Software\应用程序向导生成的本地应用程序\墨澜通\Window, values Geometry
/// and State (REG_BINARY). Failures are silent: the next start uses the defaults.
void SaveWindowPlacement(const WindowPlacement& placement);
/// What was saved; empty arrays for values that are missing or not binary.
WindowPlacement LoadWindowPlacement();
