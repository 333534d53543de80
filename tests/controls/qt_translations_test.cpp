// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts in a control speak Russian: the guess field's context menu.
#include <QApplication>
#include <QContextMenuEvent>
#include <QLibraryInfo>
#include <QMenu>
#include <QTranslator>

#include <gtest/gtest.h>

#include "controls/guess_field.h"

namespace {

// The menu's entries as the right mouse button opens them, without their
// shortcut part ("&Copy\tCtrl+C" gives "&Copy").
QStringList contextMenuTexts(controls::GuessField& field)
{
    const QPoint inside(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, field.mapToGlobal(inside));
    QApplication::sendEvent(&field, &event);
    // sendEvent delivers the event before it returns, so a menu that was popped up without
    // blocking is already the active popup here. With no popup open the cast gives null and the
    // caller gets an empty list.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return {};
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text().section(QLatin1Char('\t'), 0, 0);
    }
    // Closed only after the texts are copied out: a context menu may delete itself and its actions
    // on closing.
    menu->close();
    return texts;
}

class QtTranslationsTest : public ::testing::TestWithParam<const char*> {
protected:
    static QString russian(const char* english)
    {
        // Loaded once per process and owned by the application object. It is not installed here,
        // so it supplies the expected text without itself translating the field's menu.
        static QTranslator* const qtbase = [] {
            auto* translator = new QTranslator(qApp);
            EXPECT_TRUE(
                translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
                << "Qt's Russian translations are not installed";
            return translator;
        }();
        // The class name is the translation context. A text unknown in that context comes back
        // empty.
        return qtbase->translate("QLineEdit", english);
    }
};

TEST_P(QtTranslationsTest, guessFieldContextMenuShowsQtsRussianText)
{
    const QString expected = russian(GetParam());
    // These two checks keep the test from passing on a missing entry or on one left in English.
    ASSERT_FALSE(expected.isEmpty());
    ASSERT_NE(expected, QString::fromLatin1(GetParam()));

    controls::GuessField field;
    field.setText(QStringLiteral("5"));
    field.show();
    const QStringList entries = contextMenuTexts(field);
    EXPECT_TRUE(entries.contains(expected)) << entries.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Entries, QtTranslationsTest,
                         ::testing::Values("&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // GoogleTest takes only letters, digits and underscores in a test
                             // name: "Cu&t" becomes "Cut" and "Select All" becomes "SelectAll".
                             QString name = QString::fromLatin1(info.param).remove(u'&').remove(u' ');
                             return name.toStdString();
                         });

}  // namespace
