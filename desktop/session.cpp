// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's place in the desktop session: Qt's texts; the platform's own part is in
// session_linux.cpp, or platform_windows.cpp on Windows.
#include "desktop/session.h"

#include <QAccessible>
#include <QEvent>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "desktop/platform.h"

namespace desktop {

namespace {

// Qt's own texts (the guess field's context menu and the like) in Russian,
// whatever the player's locale: the game speaks nothing else. qtbase alone
// holds every text our widgets show. Without the translations installed Qt
// keeps its English.
//
// They are installed the first time Qt may show one: before a context menu
// is made, or when a screen reader starts asking for the controls' action
// names. Start-up shows none of them, and mapping the file then would only
// add to the first window's time and memory.
class QtTexts final : public QObject, public QAccessible::ActivationObserver {
public:
    explicit QtTexts(QGuiApplication& application) : QObject(&application)
    {
        application.installEventFilter(this);
        QAccessible::installActivationObserver(this);
        if (QAccessible::isActive())
            install();
    }
    ~QtTexts() override { QAccessible::removeActivationObserver(this); }

    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            install();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ContextMenu)
            install();
        return QObject::eventFilter(watched, event);
    }

private:
    void install()
    {
        if (m_installed)
            return;
        m_installed = true;
        QCoreApplication::instance()->removeEventFilter(this);
        auto* translator = new QTranslator(this);
        if (translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(translator);
    }

    bool m_installed = false;
};

}  // namespace

void setUpSession(QGuiApplication& application)
{
    detail::setUpPlatformSession();
    new QtTexts(application);
}

}  // namespace desktop
