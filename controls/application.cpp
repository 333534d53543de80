// The application-wide set-up of the controls layer.
#include "application.h"

#include <QApplication>
#include <QFont>

#include "game_style.h"
#include "tooltips.h"

namespace controls {

void setUpApplication(QApplication& application)
{
    // The windows keep the font name they were designed with; Liberation Sans
    // has the same metrics as the sans fonts that name stood for.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QApplication::setStyle(new GameStyle);
    // The program ends its run itself. Qt's rule would end it whenever the
    // last window closes or hides, a message box or the about window too.
    QApplication::setQuitOnLastWindowClosed(false);
    application.installEventFilter(new ToolTips(&application));
}

}  // namespace controls
