// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Texts a screen reader says about a window, wherever the focus is.
#pragma once

#include <QObject>
#include <QString>

class QAccessibleEvent;
class QAccessibleInterface;
class QWidget;

namespace controls {

// Tells the desktop's screen reader a text to say at once, after what it is
// saying already, about the window it was made for. Nothing is drawn, no
// control is added to the window and the focus stays where it is.
//
// From Qt 6.8 on, an announcement (AT-SPI's object:announcement, which Orca
// 48 speaks as it comes). Before, where Qt has none: a notification that
// shows with the text as its name, in a status bar that belongs to the
// window but is none of its controls; Orca 43 speaks a notification as it
// shows, and one in a status bar without naming its role.
class Announcer : public QObject {
    Q_OBJECT

public:
    explicit Announcer(QWidget* window);
    ~Announcer() override;

    void announce(const QString& text);

    // The text a screen reader is given by this accessibility event, if it
    // is an announcer's announcement; empty if not.
    static QString heard(QAccessibleEvent* event);

private:
    class StatusBar;
    class Notification;

    void notify(const QString& text);

    QWidget* m_window;
    StatusBar* m_statusBar = nullptr;
    Notification* m_notification = nullptr;
};

}  // namespace controls
