// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Texts a screen reader says about a window: an announcement, or a notification where Qt has none.
#include "controls/announcer.h"

#include <QAccessible>
#include <QWidget>

namespace controls {

// Accessible objects of the announcer's own, not widgets: nothing to draw,
// and not among the window's children, so that a screen reader reading the
// window finds the controls and nothing else. They point up to the window,
// which is what Orca asks when it decides how to say a notification.
class Announcer::StatusBar final : public QAccessibleInterface {
public:
    StatusBar(QWidget* window, Announcer& announcer) : m_window(window), m_announcer(announcer) {}

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_window); }
    QAccessibleInterface* child(int index) const override;
    int childCount() const override { return 1; }
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::StatusBar; }
    QAccessible::State state() const override { return {}; }

private:
    QWidget* m_window;
    Announcer& m_announcer;
};

class Announcer::Notification final : public QAccessibleInterface {
public:
    explicit Notification(StatusBar& statusBar) : m_statusBar(statusBar) {}

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return &m_statusBar; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text which) const override { return which == QAccessible::Name ? m_text : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !m_shown;
        return state;
    }

    // Hides the last text, if one shows, and shows this one: a screen reader
    // hears the notification come anew, and asks for its name afresh.
    void show(const QString& text)
    {
        if (m_shown) {
            m_shown = false;
            QAccessibleEvent hidden(this, QAccessible::ObjectHide);
            QAccessible::updateAccessibility(&hidden);
        }
        m_text = text;
        QAccessibleEvent renamed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
        m_shown = true;
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }

private:
    StatusBar& m_statusBar;
    QString m_text;
    bool m_shown = false;
};

QAccessibleInterface* Announcer::StatusBar::child(int index) const
{
    return index == 0 ? m_announcer.m_notification : nullptr;
}

int Announcer::StatusBar::indexOfChild(const QAccessibleInterface* child) const
{
    return child && child == m_announcer.m_notification ? 0 : -1;
}

Announcer::Announcer(QWidget* window) : QObject(window), m_window(window) {}

Announcer::~Announcer()
{
    if (m_notification)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(m_notification));
    if (m_statusBar)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(m_statusBar));
}

// Whether Qt has announcements is known when the program is built: here.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

void Announcer::announce(const QString& text)
{
    if (text.isEmpty())
        return;
    QAccessibleAnnouncementEvent announcement(m_window, text);
    QAccessible::updateAccessibility(&announcement);
}

QString Announcer::heard(QAccessibleEvent* event)
{
    if (event->type() != QAccessible::Announcement)
        return {};
    return static_cast<QAccessibleAnnouncementEvent*>(event)->message();
}

#else

void Announcer::announce(const QString& text)
{
    if (!text.isEmpty())
        notify(text);
}

QString Announcer::heard(QAccessibleEvent* event)
{
    if (event->type() != QAccessible::ObjectShow)
        return {};
    QAccessibleInterface* shown = event->accessibleInterface();
    if (!shown || shown->role() != QAccessible::Notification || !shown->parent() ||
        shown->parent()->role() != QAccessible::StatusBar)
        return {};
    return shown->text(QAccessible::Name);
}

#endif

void Announcer::notify(const QString& text)
{
    if (!m_notification) {
        m_statusBar = new StatusBar(m_window, *this);
        QAccessible::registerAccessibleInterface(m_statusBar);
        m_notification = new Notification(*m_statusBar);
        QAccessible::registerAccessibleInterface(m_notification);
    }
    m_notification->show(text);
}

}  // namespace controls
