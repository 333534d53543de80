// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Unit U: the main window's handlers, its size rule and its board for the rules.
#include "forms/U.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>

#include <array>
#include <cstring>
#include <optional>
#include <vector>

#include "controls/announcer.h"
#include "controls/deferred_icon.h"
#include "controls/looks.h"
#include "controls/menu_picture.h"
#include "desktop/client_size.h"
#include "desktop/frame_extents.h"
#include "desktop/owner_window.h"
#include "desktop/title_bar.h"
#include "game/rules.h"
#include "forms/pictures.h"
#include "ui_U.h"

namespace {

QString toQString(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

constexpr std::array AllDisplays{game::Display::Label1, game::Display::Label2, game::Display::Label4,
                                 game::Display::Label5, game::Display::Label7, game::Display::Label9,
                                 game::Display::Label10, game::Display::Label11};
constexpr std::array AllActions{game::Action::Button2, game::Action::Button3, game::Action::Button4};

// The order in which the displays' changes are said: the message line, then
// the values of the game, then the stake and what a move could win or cost.
constexpr std::array SaidDisplays{game::Display::Label1, game::Display::Label2,  game::Display::Label5,
                                  game::Display::Label7, game::Display::Label11, game::Display::Label4,
                                  game::Display::Label9, game::Display::Label10};

// The parts of what is said are sentences of their own.
QString spoken(const QStringList& parts)
{
    return parts.join(QStringLiteral(". "));
}

}  // namespace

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
    void setEdit1Text(std::u16string_view text) override { m_ui.Edit1->setText(toQString(text)); }
    void focusEdit1() override { m_ui.Edit1->setFocus(Qt::OtherFocusReason); }
    bool checkBox1Checked() const override { return m_ui.CheckBox1->isChecked(); }
    std::int32_t scrollBar1Position() const override { return m_ui.ScrollBar1->position(); }
    void setScrollBar1Position(std::int32_t position) override { m_ui.ScrollBar1->setPosition(position); }
    void setScrollBar1Enabled(bool enabled) override { m_ui.ScrollBar1->setBarEnabled(enabled); }

    void setCaption(game::Display label, std::u16string_view text) override
    {
        m_form.label(label)->setText(toQString(text));
    }

    void setVisible(game::Action button, bool visible) override { m_form.button(button)->setVisible(visible); }

private:
    TForm1& m_form;
    Ui::TForm1& m_ui;
};

// What the player sees of the game, and the values behind it that a
// purchase changes without showing them.
struct TForm1::Sight {
    std::array<QString, AllDisplays.size()> captions;
    std::array<bool, AllActions.size()> shown{};
    bool barEnabled = false;
    std::int32_t points = 0;
    std::int32_t money = 0;
    std::int32_t movesLeft = 0;
};

// One action of the player: a handler, with every handler it runs nested
// (the last move moves the stake bar, which changes the stake). What the
// action changed is said once, in the game's words, when the outermost one
// returns: after the boxes it showed and the focus it moved, which the
// screen reader says by itself. Words of a purchase come from the values it
// changed, which the window shows only at the next move.
class TForm1::Action {
public:
    explicit Action(TForm1& form) : m_form(form), m_before(form.begin()) {}
    Action(TForm1& form, std::initializer_list<Value> needs) : Action(form) { m_purchaseNeeds = needs; }
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    ~Action()
    {
        if (--m_form.m_actionsRunning > 0)
            return;
        const Sight after = m_form.sight();
        m_form.m_announcer->announce(m_purchaseNeeds ? m_form.purchaseSaid(m_before, after, *m_purchaseNeeds)
                                                     : m_form.changesSaid(m_before, after));
    }

private:
    TForm1& m_form;
    Sight m_before;
    std::optional<std::vector<Value>> m_purchaseNeeds;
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

QPushButton* TForm1::button(game::Action button) const
{
    switch (button) {
    case game::Action::Button2: return ui->Button2;
    case game::Action::Button3: return ui->Button3;
    case game::Action::Button4: return ui->Button4;
    }
    Q_UNREACHABLE();
}

TForm1::Sight TForm1::begin()
{
    ++m_actionsRunning;
    return sight();
}

TForm1::Sight TForm1::sight() const
{
    Sight seen;
    for (std::size_t i = 0; i < AllDisplays.size(); ++i)
        seen.captions[i] = label(AllDisplays[i])->text();
    for (std::size_t i = 0; i < AllActions.size(); ++i)
        seen.shown[i] = !button(AllActions[i])->isHidden();
    seen.barEnabled = ui->ScrollBar1->isEnabled();
    seen.points = m_state.Points;
    seen.money = m_state.Money;
    seen.movesLeft = m_state.MovesLeft;
    return seen;
}

QString TForm1::named(game::Display display, const QString& text) const
{
    // The caption over the display, or, for the points, which have none, its hint.
    const QString name = [&] {
        switch (display) {
        case game::Display::Label2: return ui->Label2->toolTip();
        case game::Display::Label4: return ui->Label3->text();
        case game::Display::Label5: return ui->Label6->text();
        case game::Display::Label7: return ui->Label8->text();
        default: return QString();
        }
    }();
    return name.isEmpty() ? text : name + u' ' + text;
}

// The buttons that went away: what the player used up, by its caption.
QStringList TForm1::gone(const Sight& before, const Sight& after) const
{
    QStringList captions;
    for (std::size_t i = 0; i < AllActions.size(); ++i) {
        if (before.shown[i] && !after.shown[i])
            captions << button(AllActions[i])->text();
    }
    return captions;
}

// The buttons that went away, then every display whose text changed, with
// the name the window gives it; the stake also when the same stake was
// accepted again, as the bar locks on every accepted change.
QString TForm1::changesSaid(const Sight& before, const Sight& after) const
{
    QStringList parts = gone(before, after);
    for (const game::Display display : SaidDisplays) {
        const auto i = static_cast<std::size_t>(display);
        const bool stakeAccepted = display == game::Display::Label4 && before.barEnabled && !after.barEnabled;
        if ((after.captions[i] != before.captions[i] || stakeAccepted) && !after.captions[i].isEmpty())
            parts << named(display, after.captions[i]);
    }
    // Tab in the guess field reaches the set-word button, which takes the
    // guess as the word and hands the focus straight back to the field: the
    // screen reader heard the focus neither leave nor return, so the field is
    // named here.
    const auto setWord = static_cast<std::size_t>(game::Action::Button2);
    if (before.shown[setWord] && !after.shown[setWord] && ui->Button2->enteredBy() == Qt::TabFocusReason)
        parts << ui->Edit1->accessibleName();
    return spoken(parts);
}

// What a purchase changed, as the displays will show it; when it bought
// nothing, the money display's hint ("Мало": too little) and the values
// the purchase needs.
QString TForm1::purchaseSaid(const Sight& before, const Sight& after, const std::vector<Value>& needs) const
{
    const auto value = [&](Value which, const Sight& seen) {
        switch (which) {
        case Value::Points: return named(game::Display::Label2, toQString(game::pointsText(seen.points)));
        case Value::Money: return named(game::Display::Label5, toQString(game::moneyText(seen.money)));
        case Value::MovesLeft: return named(game::Display::Label7, toQString(game::movesText(seen.movesLeft)));
        }
        Q_UNREACHABLE();
    };
    QStringList bought;
    if (after.points != before.points)
        bought << value(Value::Points, after);
    if (after.money != before.money)
        bought << value(Value::Money, after);
    if (after.movesLeft != before.movesLeft)
        bought << value(Value::MovesLeft, after);
    if (bought.isEmpty()) {
        bought << ui->Label5->toolTip();
        for (const Value need : needs)
            bought << value(need, after);
    }
    return spoken(gone(before, after) + bought);
}

TForm1::TForm1(game::Services& services, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TForm1>()),
      m_services(services)
{
    controls::setUpWithLooks(this, [this] { ui->setupUi(this); });
    setWindowIcon(forms::programIcon());
    desktop::useOwnTitleBarWhereNeeded(this);
    setUpMenuPicture();
    m_board = std::make_unique<Board>(*this);
    m_announcer = new controls::Announcer(this);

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
    desktop::holdClientSize(this, ui->Client, ClientSize);
    if (!m_placed) {
        m_placed = true;
        placeOnDesktop();
    }
}

void TForm1::Button1Click()
{
    const Action action(*this);
    game::PlayTurn(m_state, *m_board, m_services);
}

void TForm1::Button2Click()
{
    const Action action(*this);
    game::SetWord(m_state, *m_board);
}

void TForm1::Button3Click()
{
    const Action action(*this);
    game::TakeHint(m_state, *m_board, m_services);
}

void TForm1::Button4Click()
{
    const Action action(*this, {Value::Money});
    game::BuyPoint(m_state, *m_board);
}

void TForm1::Button5Click()
{
    const Action action(*this, {Value::Money, Value::Points});
    game::BuyMoves(m_state, *m_board);
}

void TForm1::ScrollBar1Change()
{
    const Action action(*this);
    game::ChangeStake(m_state, *m_board);
}

void TForm1::N2Click()
{
    if (!m_about)
        return;
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
}
