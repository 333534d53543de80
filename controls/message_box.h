// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's modal message box: the application's name, a text and one "OK".
#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;

namespace controls {

// No icon; the text word-wrapped at half the screen's width; "OK" is both the
// default and the cancel button, so Enter, Space, Esc, the close button and
// Alt+F4 all close the box. Opens centred on the screen, at least as wide as
// its caption needs in a title bar, so the caption reads whole. Ctrl+C copies
// the box as plain text, its caption, text and button between rules, as a
// Windows message box does.
class MessageBox : public QDialog {
    Q_OBJECT

public:
    explicit MessageBox(const QString& text, QWidget* parent = nullptr);

    QString text() const;
    QPushButton* okButton() const { return m_ok; }

    // Shows the box modally and returns once the player has closed it; the
    // window that was active before is then activated again. The box belongs
    // to owner's window, if given: the desktop keeps it above that window,
    // and on Wayland, where a program cannot place its windows, near it.
    static void showAndWait(const QString& text, QWidget* owner = nullptr);

    // Boxes are told to a screen reader as alerts, as Qt's own message box
    // is: caption, text and button, each once. Call once, with the controls.
    static void presentAsAlerts();

    // Called with every box just before it starts to wait for the player, so
    // that a test can look at it and close it.
    static void setOpenedHookForTests(std::function<void(MessageBox&)> hook);

    // Lets the box's last frame reach the screen before the box goes: a
    // workaround for Qt's Wayland platform before 6.4.3 (Debian 12), where a
    // window that goes as its frame arrives can take the program down; a box
    // hides without a close event, so the wait installed for closing windows
    // (desktop/workarounds/frame_callbacks.h) does not see it.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_text;
    QPushButton* m_ok;
};

}  // namespace controls
