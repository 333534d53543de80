// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Unit U2: the about window's handlers.
#include "forms/U2.h"

#include <QCloseEvent>

#include "controls/announcer.h"
#include "controls/looks.h"
#include "desktop/client_size.h"
#include "desktop/title_bar.h"
#include "forms/pictures.h"
#include "ui_U2.h"

TForm2::TForm2(QWidget* parent)
    : QWidget(parent, desktop::titleAndCloseOnly(Qt::Window)),
      ui(std::make_unique<Ui::TForm2>())
{
    controls::setUpWithLooks(this, [this] { ui->setupUi(this); });
    setWindowIcon(forms::programIcon());
    desktop::useOwnTitleBarWhereNeeded(this);
    // The place of the window's definition; a later showing keeps wherever
    // the player moved it.
    move(property("place").toPoint());
    // The window definition's text ends in ten spaces, the one written back
    // on closing in one; the word-wrapped label shows them alike.
    m_aboutText = ui->Label1->text().trimmed() + QLatin1Char(' ');
    connect(ui->Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    m_announcer = new controls::Announcer(this);
}

TForm2::~TForm2() = default;

void TForm2::Button1Click()
{
    const QString before = ui->Label1->text();
    ui->Label1->setText(ui->Label1->property("rulesText").toString());
    // The rules, shown where the about text was, are said as they appear;
    // pressed again, "Help" changes nothing and says nothing.
    if (ui->Label1->text() != before)
        m_announcer->announce(ui->Label1->text());
}

void TForm2::FormClose()
{
    ui->Label1->setText(m_aboutText);
}

void TForm2::closeEvent(QCloseEvent* event)
{
    FormClose();
    QWidget::closeEvent(event);
}

void TForm2::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormResize();
}

void TForm2::FormResize()
{
    desktop::holdClientSize(this, this, ClientSize);
}

void TForm2::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}
