// The application-wide set-up of the controls layer.
#include "application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "game_style.h"
#include "tooltips.h"

namespace controls {

void setUpApplication(QApplication& application)
{
    QApplication::setStyle(new GameStyle);
    // The program ends its run itself. Qt's rule would end it whenever the
    // last window closes or hides, a message box or the about window too.
    QApplication::setQuitOnLastWindowClosed(false);
    application.installEventFilter(new ToolTips(&application));
    // Qt's own texts (the guess field's context menu and the like) in Russian,
    // whatever the player's locale: the game speaks nothing else. qtbase alone
    // holds every text our widgets show. Without the translations installed
    // Qt keeps its English.
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

}  // namespace controls
