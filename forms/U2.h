// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Unit U2: TForm2, the about window.
#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TForm2;
}

namespace controls {
class Announcer;
}

// Shows the about text or, after "Help", the rules. Closing it only hides it
// and brings the about text back for the next showing.
class TForm2 : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize ClientSize{361, 278};

    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

private slots:
    void Button1Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormClose();
    void FormResize();

    std::unique_ptr<Ui::TForm2> ui;
    QString m_aboutText;
    controls::Announcer* m_announcer;
};
