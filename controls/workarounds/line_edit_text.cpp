// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The guess field's text served to a screen reader in one run; a line edit's insertions reported as they went in.
#include "controls/workarounds/line_edit_text.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QValidator>
#include <private/qlineedit_p.h>
#include <private/qwidgetlinecontrol_p.h>

#include "controls/guess_field.h"
#include "controls/workarounds/report_chain.h"

namespace controls::workaround {

namespace {

// Qt's QAccessibleLineEdit (simplewidgets.cpp), answer for answer, but for
// the attributes (one run) and the word or the sentence at the text's end
// (none, where Qt's search for it never ends).
class FieldInOneRun final : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit FieldInOneRun(QLineEdit* field) : QAccessibleWidget(field, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    QString text(QAccessible::Text t) const override
    {
        QString str;
        if (t == QAccessible::Value) {
            if (field()->echoMode() == QLineEdit::Normal)
                str = field()->text();
            else if (field()->echoMode() != QLineEdit::NoEcho)
                str = QString(field()->text().size(), u'*');
        }
        if (str.isEmpty())
            str = QAccessibleWidget::text(t);
        return str;
    }

    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        QString newText = text;
        if (const QValidator* validator = field()->validator()) {
            int position = 0;
            if (validator->validate(newText, position) != QValidator::Acceptable)
                return;
        }
        field()->setText(newText);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // Editable as a kind of control, and read-only besides where it is.
        state.editable = true;
        state.readOnly = field()->isReadOnly();
        if (field()->echoMode() != QLineEdit::Normal)
            state.passwordEdit = true;
        state.selectableText = true;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The one difference from Qt's: the field has one set of attributes, and
    // says so for its whole text at once.
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        const int count = characterCount();
        if (offset >= 0 && offset < count) {
            *startOffset = 0;
            *endOffset = count;
        } else {
            *startOffset = *endOffset = offset;
        }
        return {};
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0)
            return;
        *startOffset = field()->selectionStart();
        *endOffset = *startOffset + field()->selectionLength();
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            field()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            field()->setSelection(startOffset, endOffset - startOffset);
    }

    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }

    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset || field()->echoMode() != QLineEdit::Normal)
            return {};
        return field()->text().mid(startOffset, endOffset - startOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override
    {
        if (hidesText(startOffset, endOffset))
            return {};
        return QAccessibleTextInterface::textBeforeOffset(atCursor(offset), boundaryType, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override
    {
        if (hidesText(startOffset, endOffset))
            return {};
        return QAccessibleTextInterface::textAfterOffset(atCursor(offset), boundaryType, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override
    {
        if (hidesText(startOffset, endOffset))
            return {};
        offset = atCursor(offset);
        // Qt's search for the word or the sentence at the end of the text
        // (-1 stands for it) never ends: there is none, as there is no
        // character there, which Qt answers so.
        const bool atTheEnd = offset == -1 || offset == characterCount();
        if (atTheEnd && (boundaryType == QAccessible::WordBoundary || boundaryType == QAccessible::SentenceBoundary))
            boundaryType = QAccessible::CharBoundary;
        return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
    }
    int characterCount() const override { return static_cast<int>(field()->text().size()); }

    QRect characterRect(int offset) const override
    {
        // Where the field's own layout puts the character, as Qt's line edit
        // tells it: the layout is the line control's, which only Qt's private
        // side reaches.
        QLineEdit* edit = field();
        const int x = static_cast<int>(QLineEditPrivate::get(edit)->control->cursorToX(offset));
        const int y = edit->textMargins().top();
        const QString character = text(offset, offset + 1);
        if (character.isEmpty())
            return {};
        const QFontMetrics metrics(edit->font());
        QRect rect(x, y, metrics.horizontalAdvance(character), metrics.height());
        rect.moveTo(edit->mapToGlobal(rect.topLeft()));
        return rect;
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        field()->setCursorPosition(endIndex);
        field()->setCursorPosition(startIndex);
    }

    void deleteText(int startOffset, int endOffset) override
    {
        field()->setText(field()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString& text) override
    {
        field()->setText(field()->text().insert(offset, text));
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        field()->setText(field()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    QLineEdit* field() const { return static_cast<QLineEdit*>(widget()); }

    // A hidden text has no words, lines or characters to give.
    bool hidesText(int* startOffset, int* endOffset) const
    {
        if (field()->echoMode() == QLineEdit::Normal)
            return false;
        *startOffset = *endOffset = -1;
        return true;
    }
    // AT-SPI's offset -2 stands for the cursor's.
    int atCursor(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

QAccessibleInterface* fieldFor(const QString& className, QObject* object)
{
    if (className == QLatin1String(GuessField::staticMetaObject.className()))
        return new FieldInOneRun(static_cast<GuessField*>(object));
    return nullptr;
}

// The handler that was installed before ours.
QAccessible::UpdateHandler previousHandler = nullptr;

void passOn(QAccessibleEvent* event)
{
    if (const std::unique_ptr<QAccessibleEvent> right = asTheTextWentIn(event))
        handOn(right.get(), previousHandler);
    else
        handOn(event, previousHandler);
}

}  // namespace

void serveGuessFieldTextInOneRun()
{
    QAccessible::installFactory(fieldFor);
}

void reportInsertionsAsTheyGoIn()
{
    static const bool installed = [] {
        previousHandler = QAccessible::installUpdateHandler(&passOn);
        return true;
    }();
    (void)installed;
}

std::unique_ptr<QAccessibleEvent> asTheTextWentIn(const QAccessibleEvent* event)
{
    const auto* field = qobject_cast<const QLineEdit*>(event->object());
    if (!field || !field->inputMask().isEmpty())
        return nullptr;
    const QString held = field->text();
    if (event->type() == QAccessible::TextInserted) {
        const auto* insertion = static_cast<const QAccessibleTextInsertEvent*>(event);
        const QString offered = insertion->textInserted();
        const int at = insertion->changePosition();
        // A typed or pasted text is told with the cursor where it goes, before
        // it goes in (internalInsert): what goes in is what there is room for.
        // A text set (internalSetText) is told once the field holds it, the
        // cursor after it.
        const QString went =
            field->cursorPosition() == at ? offered.left(field->maxLength() - held.size()) : held.mid(at);
        if (went.size() >= offered.size() || !offered.startsWith(went))
            return nullptr;
        return std::make_unique<QAccessibleTextInsertEvent>(event->object(), at, went);
    }
    if (event->type() == QAccessible::TextUpdated) {
        // A text set over another one, told once the field holds it.
        const auto* update = static_cast<const QAccessibleTextUpdateEvent*>(event);
        const QString offered = update->textInserted();
        const int at = update->changePosition();
        const QString went = held.mid(at);
        if (went.size() >= offered.size() || !offered.startsWith(went))
            return nullptr;
        auto right = std::make_unique<QAccessibleTextUpdateEvent>(event->object(), at, update->textRemoved(), went);
        right->setCursorPosition(update->cursorPosition());
        return right;
    }
    return nullptr;
}

}  // namespace controls::workaround
