// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Unit U: the main window's handlers, its size rule and its board for the rules.
#include "forms/U.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>

#include <cstring>

#include "controls/deferred_icon.h"
#include "controls/looks.h"
#include "controls/menu_picture.h"
#include "desktop/client_size.h"
#include "desktop/frame_extents.h"
#include "desktop/owner_window.h"
#include "desktop/title_bar.h"
#include "game/rules.h"
#include "forms/narration.h"
#include "forms/pictures.h"
#include "ui_U.h"

using Value = forms::Narration::Value;

class TForm1::Board final : public game::Board {
public:
    explicit Board(TForm1& form) : m_form(form), m_ui(*form.ui) {}

    game::Text edit1Text() const override { return m_ui.Edit1->text().toStdU16String(); }
    bool edit1TextEquals(std::u16string_view text) const override
    {
        // The field's text is shared, not copied, and compared code unit by
        // code unit in one pass of the C library's memcmp.
        const QString field = m_ui.Edit1->text();
        return static_cast<std::size_t>(field.size()) == text.size() &&
               std::memcmp(field.constData(), text.data(), text.size() * sizeof(char16_t)) == 0;
    }
    void setEdit1Text(std::u16string_view text) override { m_ui.Edit1->setText(QStringView(text).toString()); }
    void focusEdit1() override { m_ui.Edit1->setFocus(Qt::OtherFocusReason); }
    bool checkBox1Checked() const override { return m_ui.CheckBox1->isChecked(); }
    std::int32_t scrollBar1Position() const override { return m_ui.ScrollBar1->position(); }
    void setScrollBar1Position(std::int32_t position) override { m_ui.ScrollBar1->setPosition(position); }
    void setScrollBar1Enabled(bool enabled) override { m_ui.ScrollBar1->setBarEnabled(enabled); }

    void setCaption(game::Display label, std::u16string_view text) override
    {
        m_form.label(label)->setText(QStringView(text).toString());
    }

    void setVisible(game::Action button, bool visible) override { m_form.button(button)->setVisible(visible); }

private:
    TForm1& m_form;
    Ui::TForm1& m_ui;
};

class TForm1::Narrated final : public forms::NarratedWindow {
public:
    explicit Narrated(const TForm1& form) : m_form(form), m_ui(*form.ui) {}

    const QLabel& display(game::Display display) const override { return *m_form.label(display); }
    const controls::GameButton& button(game::Action action) const override { return *m_form.button(action); }
    const QWidget& stakeBar() const override { return *m_ui.ScrollBar1; }
    const QWidget& guessField() const override { return *m_ui.Edit1; }
    const game::GameState& state() const override { return m_form.state(); }

    QString nameOf(game::Display display) const override
    {
        // The caption over the display, or, for the points, which have none, its hint.
        switch (display) {
        case game::Display::Label2: return m_ui.Label2->toolTip();
        case game::Display::Label4: return m_ui.Label3->text();
        case game::Display::Label5: return m_ui.Label6->text();
        case game::Display::Label7: return m_ui.Label8->text();
        default: return QString();
        }
    }

private:
    const TForm1& m_form;
    const Ui::TForm1& m_ui;
};

QLabel* TForm1::label(game::Display label) const
{
    switch (label) {
    case game::Display::Label1: return ui->Label1;
    case game::Display::Label2: return ui->Label2;
    case game::Display::Label4: return ui->Label4;
    case game::Display::Label5: return ui->Label5;
    case game::Display::Label7: return ui->Label7;
    case game::Display::Label9: return ui->Label9;
    case game::Display::Label10: return ui->Label10;
    case game::Display::Label11: return ui->Label11;
    }
    Q_UNREACHABLE();
}

controls::GameButton* TForm1::button(game::Action button) const
{
    switch (button) {
    case game::Action::Button2: return ui->Button2;
    case game::Action::Button3: return ui->Button3;
    case game::Action::Button4: return ui->Button4;
    }
    Q_UNREACHABLE();
}

TForm1::TForm1(game::Services& services, QWidget* parent)
    : QMainWindow(parent, desktop::titleAndCloseOnly(Qt::Window)),
      ui(std::make_unique<Ui::TForm1>()),
      m_services(services)
{
    controls::setUpWithLooks(this, [this] { ui->setupUi(this); });
    setWindowIcon(forms::programIcon());
    desktop::useOwnTitleBarWhereNeeded(this);
    setUpMenuPicture();
    m_board = std::make_unique<Board>(*this);
    m_narration = std::make_unique<forms::Narration>(this, std::make_unique<Narrated>(*this));

    connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    // SetWord runs when the button receives the focus and on its click; the
    // focus step hides the button, so one activation never runs it twice.
    connect(ui->Button2, &controls::GameButton::entered, this, &TForm1::Button2Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(ui->ScrollBar1, &controls::StakeBar::positionChanged, this, &TForm1::ScrollBar1Change);
    connect(ui->Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(ui->Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(ui->N2, &QAction::triggered, this, &TForm1::N2Click);

    ui->Button1->setFocus(Qt::OtherFocusReason);
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::setAboutWindow(QWidget* about)
{
    m_about = about;
    desktop::setOwnerWindow(about, this);
}

void TForm1::setUpMenuPicture()
{
    // Made when the menu first shows it: reading and scaling the drawing is
    // start-up time the closed menu does not need.
    ui->N2->setIcon(controls::DeferredIcon::icon([] { return QIcon(controls::menuPicture(forms::menuDrawing())); }));
}

void TForm1::placeOnDesktop()
{
    // Centred from the size the window was designed at (plus the menu bar),
    // not from the size it is held at: it grows right and down from there.
    // Where the window manager tells its frame before the window shows, the
    // whole frame is centred; elsewhere the frame is only known once the
    // window is on the screen, too late to place it without a jump.
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    const QSize designed = DesignedClientSize + QSize(0, ui->MainMenu1->sizeHint().height());
    if (const auto frame = desktop::frameExtentsBeforeShow(this)) {
        QRect whole(QPoint(), designed.grownBy(*frame));
        whole.moveCenter(desktop.center());
        const QPoint client(std::max(whole.left(), 0) + frame->left(), std::max(whole.top(), 0) + frame->top());
        setGeometry(QRect(client, size()));
        return;
    }
    QRect placed(QPoint(), designed);
    placed.moveCenter(desktop.center());
    move(std::max(placed.left(), 0), std::max(placed.top(), 0));
}

void TForm1::FormCreate()
{
    game::InitGame(m_state, *m_board, m_services);
}

void TForm1::FormResize()
{
    desktop::holdClientSize(this, ui->Client, ClientSize);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    // Closing the main window ends the message loop whatever else is open.
    // exit() rather than quit(): quit() would first close the other windows
    // and so run their close handlers.
    if (event->isAccepted())
        QCoreApplication::exit(0);
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Both before the window is first mapped: the window manager learns the
    // window's one size with the window, and the frame it gives a window of
    // one size (without a resize handle, say) is the frame that is centred.
    FormResize();
    if (!m_placed) {
        m_placed = true;
        placeOnDesktop();
    }
}

void TForm1::Button1Click()
{
    m_narration->begin();
    game::PlayTurn(m_state, *m_board, m_services);
    m_narration->end();
}

void TForm1::Button2Click()
{
    m_narration->begin();
    game::SetWord(m_state, *m_board);
    m_narration->end();
}

void TForm1::Button3Click()
{
    m_narration->begin();
    game::TakeHint(m_state, *m_board, m_services);
    m_narration->end();
}

void TForm1::Button4Click()
{
    m_narration->begin();
    game::BuyPoint(m_state, *m_board);
    m_narration->endPurchase({Value::Money});
}

void TForm1::Button5Click()
{
    m_narration->begin();
    game::BuyMoves(m_state, *m_board);
    m_narration->endPurchase({Value::Money, Value::Points});
}

void TForm1::ScrollBar1Change()
{
    m_narration->begin();
    game::ChangeStake(m_state, *m_board);
    m_narration->end();
}

void TForm1::N2Click()
{
    if (!m_about)
        return;
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
}
