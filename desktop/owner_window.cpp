// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Setting a window's transient parent just before it reaches the screen.
#include "desktop/owner_window.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "desktop/window_system.h"

namespace desktop {

namespace {

class OwnerWindow final : public QObject {
public:
    OwnerWindow(QWidget* window, QWidget* owner) : QObject(window), m_owner(owner) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The show event comes after the native window is made and before it
        // is mapped: the window system learns the owner with the window.
        if (event->type() == QEvent::Show && m_owner) {
            QWindow* window = static_cast<QWidget*>(watched)->windowHandle();
            QWindow* owner = m_owner->window()->windowHandle();
            if (window && owner && window != owner)
                window->setTransientParent(owner);
        }
        return false;
    }

private:
    QPointer<QWidget> m_owner;
};

}  // namespace

void setOwnerWindow(QWidget* window, QWidget* owner)
{
    // Only where the compositor places the windows. Elsewhere the program
    // places them itself (the box centred on the screen, the about window at
    // its stored place) and they keep the stacking they always had: on Qt's
    // offscreen platform a modal box transient for the main window would
    // leave the main window active instead of the box.
    if (onWayland())
        new OwnerWindow(window, owner);
}

}  // namespace desktop
