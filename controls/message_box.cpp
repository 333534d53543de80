// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The modal message box and its placement.
#include "controls/message_box.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "desktop/workarounds/frame_callbacks.h"
#include "desktop/owner_window.h"
#include "desktop/title_bar.h"

namespace controls {

namespace {

std::function<void(MessageBox&)>& openedHook()
{
    static std::function<void(MessageBox&)> hook;
    return hook;
}

QScreen* screenOf(const QWidget* widget)
{
    if (QScreen* screen = widget->screen())
        return screen;
    return QGuiApplication::primaryScreen();
}

// The window manager draws the caption in its own font beside the frame's
// buttons, and gives up the caption first when a window is narrow: a box sized
// to "Угадано" and "OK" alone shows none of "Шансолёт" or just its first letter.
// Title fonts are mostly bold, and buttons mostly square, as wide as the bar
// is tall. A frame puts at most three buttons on one side of the caption
// (minimise, maximise, close), a centred caption needs the room of the fuller
// side on both, and each side a button's width more for the frame's edge and
// the gaps.
int captionWidth(const QString& caption)
{
    constexpr int ButtonsOnOneSide = 3;
    // The desktop's title font where Qt knows it, else the widgets' font.
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int bar = metrics.height() * 3 / 2;
    return metrics.horizontalAdvance(caption) + 2 * (ButtonsOnOneSide + 1) * bar;
}

// A screen reader says an alert by its name (the caption), then each label
// in it, once, before the "OK" that has the focus; a plain QMessageBox is an
// alert too. As a dialog, the box would be said by its description and by
// its labels of three words or more (Orca's rule for dialogs): its text twice.
QAccessibleInterface* alertFor(const QString& className, QObject* object)
{
    if (className == QLatin1String(MessageBox::staticMetaObject.className()) && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
    return nullptr;
}

}  // namespace

void MessageBox::presentAsAlerts()
{
    QAccessible::installFactory(alertFor);
}

MessageBox::MessageBox(const QString& text, QWidget* parent)
    : QDialog(parent, desktop::titleAndCloseOnly(Qt::Dialog)),
      m_text(new QLabel(text, this)),
      m_ok(new QPushButton(QStringLiteral("OK"), this))
{
    setWindowTitle(QCoreApplication::applicationName());
    setModal(true);

    m_text->setTextFormat(Qt::PlainText);
    // A text longer than half the screen's width wraps at exactly that width;
    // a shorter one keeps to one line (Qt would wrap it to its own liking).
    const int wrapWidth = screenOf(this)->geometry().width() / 2;
    if (m_text->fontMetrics().horizontalAdvance(text) > wrapWidth) {
        m_text->setWordWrap(true);
        m_text->setFixedWidth(wrapWidth);
    }

    // Enter and Space press "OK" as the default button; Esc, the close button
    // and Alt+F4 reject the dialog: every way closes it alike.
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    const QMargins margins = layout->contentsMargins();
    layout->addStrut(captionWidth(windowTitle()) - margins.left() - margins.right());
    layout->addWidget(m_text);
    layout->addWidget(m_ok, 0, Qt::AlignHCenter);
    desktop::useOwnTitleBarWhereNeeded(this);
}

QString MessageBox::text() const
{
    return m_text->text();
}

void MessageBox::showEvent(QShowEvent* event)
{
    // Shown but not yet on the screen: the size is final now.
    QDialog::showEvent(event);
    QRect frame = frameGeometry();
    frame.moveCenter(screenOf(this)->geometry().center());
    move(frame.topLeft());
}

void MessageBox::keyPressEvent(QKeyEvent* event)
{
    if (!event->matches(QKeySequence::Copy)) {
        QDialog::keyPressEvent(event);
        return;
    }
    const QString rule(27, u'-');
    QGuiApplication::clipboard()->setText(
        QStringList{rule, windowTitle(), rule, text(), rule, m_ok->text(), rule, QString()}.join(u'\n'));
}

void MessageBox::done(int result)
{
    desktop::workaround::letFrameLand(this);
    QDialog::done(result);
}

void MessageBox::showAndWait(const QString& text, QWidget* owner)
{
    QPointer<QWidget> wasActive = QApplication::activeWindow();
    MessageBox box(text);
    if (owner)
        desktop::setOwnerWindow(&box, owner);
    if (openedHook()) {
        QPointer<MessageBox> opened = &box;
        QTimer::singleShot(0, &box, [opened] {
            if (opened && openedHook())
                openedHook()(*opened);
        });
    }
    box.exec();
    if (wasActive)
        wasActive->activateWindow();
}

void MessageBox::setOpenedHookForTests(std::function<void(MessageBox&)> hook)
{
    openedHook() = std::move(hook);
}

}  // namespace controls
