// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The accessibility events Qt sends while a test runs, as a screen reader would get them.
#pragma once

#include <QAccessible>
#include <QObject>
#include <QPointer>
#include <QString>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <string>
#include <vector>

#include "controls/announcer.h"
#include "controls/workarounds/focus_reports.h"

namespace controls::testing {

// While one lives, as while a screen reader listens (Qt's accessibility is
// on): the texts announced (controls::Announcer) with the accessible object
// each was about, and the focus and text reports the program passes on to
// the accessibility bridge (controls::workaround holds some back). Every
// event goes on to the handler installed before.
class AccessibilityEvents {
public:
    struct Announcement {
        QString text;
        QAccessibleInterface* about;
    };

    AccessibilityEvents()
    {
        current() = this;
        m_previous = QAccessible::installUpdateHandler(&record);
        bridge()->setActive(true);
    }
    ~AccessibilityEvents()
    {
        bridge()->setActive(false);
        QAccessible::installUpdateHandler(m_previous);
        current() = nullptr;
    }
    AccessibilityEvents(const AccessibilityEvents&) = delete;
    AccessibilityEvents& operator=(const AccessibilityEvents&) = delete;

    // The texts, in UTF-8 for readable failures.
    std::vector<std::string> heard() const
    {
        std::vector<std::string> texts;
        for (const Announcement& announcement : announcements)
            texts.push_back(announcement.text.toStdString());
        return texts;
    }

    std::vector<Announcement> announcements;
    std::vector<QPointer<QObject>> focus;
    std::vector<QPointer<QObject>> textChanges;  // caret, text and selection

private:
    static QPlatformAccessibility* bridge()
    {
        return QGuiApplicationPrivate::platformIntegration()->accessibility();
    }

    static AccessibilityEvents*& current()
    {
        static AccessibilityEvents* events = nullptr;
        return events;
    }

    static void record(QAccessibleEvent* event)
    {
        AccessibilityEvents* events = current();
        if (const QString text = controls::Announcer::heard(event); !text.isEmpty())
            events->announcements.push_back({text, event->accessibleInterface()});
        if (!controls::workaround::holdsBack(event)) {
            if (event->type() == QAccessible::Focus)
                events->focus.emplace_back(event->object());
            if (event->type() == QAccessible::TextCaretMoved || event->type() == QAccessible::TextUpdated ||
                event->type() == QAccessible::TextInserted || event->type() == QAccessible::TextRemoved ||
                event->type() == QAccessible::TextSelectionChanged)
                events->textChanges.emplace_back(event->object());
        }
        if (events->m_previous)
            events->m_previous(event);
    }

    QAccessible::UpdateHandler m_previous = nullptr;
};

}  // namespace controls::testing
