// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's floor: the smallest Qt Widgets program that shows a window with
// one line of Cyrillic text. Any window with text loads fonts, so this does too.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Шансолёт: одна строка текста"));
    // bench/run --sized-floor gives the window another size, WIDTHxHEIGHT:
    // the game's, so that both fill a window store of the same size.
    if (const QByteArray size = qgetenv("FLOOR_WINDOW_SIZE"); !size.isEmpty()) {
        const QList<QByteArray> sides = size.split('x');
        label.resize(sides.value(0).toInt(), sides.value(1).toInt());
    }
    label.show();
    return application.exec();
}
