/*
 * Fills an overlay box with a title, a message and a row of buttons made anew on each opening, and
 * reports the choice as an index. That index is the position in the list given to open(), shared
 * by the buttons, their specifications and the signal, whether mouse or keyboard chose. Nothing
 * here hides the alert after a choice; that is left to the code that handles the signal.
 */
#include "Views/LauncherAlert.h"

#include "Views/LauncherLabel.h"
#include "Views/LauncherPalette.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Long paths and UUIDs ("library-v1.corrupt-1A2B…-8097-9266551D69F1.json") hold no place where
// lines may break, and would run out of the box: a zero-width space after each separator gives
// the wrapping one.
QString breakable(const QString& text)
{
    QString result;
    // Sets room aside for one separator in eight characters; with more of them the string simply
    // grows. "a/b.c" goes from 5 characters to 7.
    result.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        result.append(c);
        if (c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char('_'))
            result.append(QChar(0x200B));
    }
    return result;
}

} // namespace

LauncherAlert::LauncherAlert(QWidget* card)
    : CardOverlay(card), m_title(new LauncherLabel(QString(), titlePixelSize, QFont::Bold)),
      m_message(new LauncherLabel(QString(), messagePixelSize)), m_buttonRow(new QWidget)
{
    m_title->setWordWrap(true);
    m_message->setWordWrap(true);
    auto* row = new QHBoxLayout(m_buttonRow);
    row->setContentsMargins(0, 0, 0, 0);
    // The stretch stays first in the row, so the buttons added by open() gather at the right.
    row->addStretch(1);

    auto* layout = new QVBoxLayout(box());
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(spacing);
    layout->addWidget(m_title);
    layout->addWidget(m_message);
    layout->addWidget(m_buttonRow);
}

void LauncherAlert::open(const QString& title, const QString& message, const QList<Button>& buttons)
{
    m_title->setText(title);
    // Kept apart from the label's text, so that a copied path holds no zero-width spaces.
    m_messageText = message;
    m_message->setText(breakable(message));
    m_message->setVisible(!message.isEmpty());
    // Deleted widgets drop out of their layout by themselves, which leaves the row with its
    // stretch alone.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    m_specs = buttons;
    for (int i = 0; i < buttons.size(); ++i) {
        auto* button = new QPushButton(buttons.at(i).title, m_buttonRow);
        // Keeps the keyboard focus on the alert itself, whose keyPressEvent() handles Escape,
        // Return and copying.
        button->setFocusPolicy(Qt::NoFocus);
        button->setDefault(buttons.at(i).isDefault);
        if (buttons.at(i).role == Role::destructive) {
            QPalette warning = button->palette();
            warning.setColor(QPalette::ButtonText, LauncherPalette::destructive(warning));
            button->setPalette(warning);
        }
        connect(button, &QPushButton::clicked, this, [this, i] { emit buttonPressed(i); });
        m_buttonRow->layout()->addWidget(button);
        m_buttons.append(button);
    }
    show();
    raise(); // above overlays made after it (the preferences popover)
    relayout();
    setFocus(Qt::OtherFocusReason);
}

QString LauncherAlert::title() const
{
    return m_title->text();
}

QString LauncherAlert::message() const
{
    return m_messageText;
}

QString LauncherAlert::copyText() const
{
    return m_title->text() + QStringLiteral("\n\n") + m_messageText;
}

QRect LauncherAlert::boxGeometry(const QSize& card) const
{
    // The box is 300 wide unless the card is too narrow: a card of 400 puts it at x = 50, a card
    // of 280 shrinks it to 264 at x = 8.
    const int boxWidth = std::min(width, card.width() - 2 * sideMargin);
    QLayout* layout = box()->layout();
    const int height = layout ? layout->heightForWidth(boxWidth) : 0;
    // Wrapped text makes the height depend on the width; a layout that reports no such height
    // falls back to its size hint. A third of the free height goes above the box: with a card of
    // 600 and a box of 180, y is 140, and it is kept at 8 or more.
    const int boxHeight = height > 0 ? height : (layout ? layout->sizeHint().height() : 0);
    return {(card.width() - boxWidth) / 2, std::max(sideMargin, (card.height() - boxHeight) / 3), boxWidth,
            boxHeight};
}

double LauncherAlert::dimming(bool dark) const
{
    return dark ? 0.30 : 0.16;
}

void LauncherAlert::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(copyText());
        return;
    }
    // Gives the index of the first button that matches, or -1.
    const auto find = [this](auto matches) {
        for (int i = 0; i < m_specs.size(); ++i) {
            if (matches(m_specs.at(i)))
                return i;
        }
        return -1;
    };
    if (event->key() == Qt::Key_Escape) {
        int index = find([](const Button& button) { return button.role == Role::cancel; });
        // A lone button answers Escape whatever its role. With several buttons and no cancel among
        // them, the key is used up without a choice.
        if (index < 0 && m_specs.size() == 1)
            index = 0;
        if (index >= 0)
            emit buttonPressed(index);
        return;
    }
    // Qt tells the main Return key from the keypad's Enter; both count here. Without a default
    // button the key does nothing and is not passed on.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        const int index = find([](const Button& button) { return button.isDefault; });
        if (index >= 0)
            emit buttonPressed(index);
        return;
    }
    CardOverlay::keyPressEvent(event);
}
