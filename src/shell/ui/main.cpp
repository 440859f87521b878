// The desktop program: 墨澜通, the Chinese idiom dictionary.
#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "shell/ui/QuillmereApp.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmere"));
    // Qt's own dialogs and buttons (the colour dialog, Yes and No) speak the program's
    // language; without the translation they stay English.
    QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);
    CQuillmereApp app;
    if (!app.InitInstance())
        return app.HandedOver() ? 0 : 1;
    return app.Run();
}
