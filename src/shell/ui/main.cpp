// The desktop program: 墨澜通, the Chinese idiom dictionary.
#include <QApplication>

#include "shell/ui/QuillmereApp.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmere"));
    CQuillmereApp app;
    if (!app.InitInstance())
        return app.HandedOver() ? 0 : 1;
    return app.Run();
}
