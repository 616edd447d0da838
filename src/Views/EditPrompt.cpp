/*
 * Asks for one line of text in a box on the dimmed card. open() fills the field and shows the
 * prompt; Return, Escape and the buttons then lead to submitRequested or cancelRequested. Nothing
 * here hides the prompt or stores the text, so that is up to whoever receives them and reads
 * text().
 */
#include "Views/EditPrompt.h"

#include "Core/PromptText.h"
#include "Views/LauncherLabel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

EditPrompt::EditPrompt(QWidget* card)
    : CardOverlay(card), m_title(new LauncherLabel(QString(), titlePixelSize, QFont::Bold)),
      m_field(new QLineEdit), m_cancel(new QPushButton(tr("Cancel"))), m_save(new QPushButton(tr("Save")))
{
    m_field->setPlaceholderText(tr("Value"));
    m_field->setMinimumWidth(0);
    m_field->setAcceptDrops(false);
    // The keys decide, not the focus: Return submits from the field, Escape cancels.
    m_cancel->setFocusPolicy(Qt::NoFocus);
    m_save->setFocusPolicy(Qt::NoFocus);
    m_save->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);

    auto* layout = new QVBoxLayout(box());
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(spacing);
    layout->addWidget(m_title);
    layout->addWidget(m_field);
    layout->addLayout(buttons);

    connect(m_field, &QLineEdit::textChanged, this, &EditPrompt::updateSave);
    // Return gets here whether or not Save is enabled, so the signal alone does not say that the
    // text is submittable.
    connect(m_field, &QLineEdit::returnPressed, this, &EditPrompt::submitRequested);
    connect(m_save, &QPushButton::clicked, this, &EditPrompt::submitRequested);
    connect(m_cancel, &QPushButton::clicked, this, &EditPrompt::cancelRequested);
    updateSave();
    // A click on the prompt's dimming keeps the typing in the field.
    setFocusProxy(m_field);
}

void EditPrompt::open(const QString& title, const QString& value)
{
    m_title->setText(title);
    m_field->setText(value);
    m_field->selectAll();
    // Setting a text equal to the old one emits no textChanged, so the button is brought up to
    // date directly.
    updateSave();
    show();
    m_field->setFocus(Qt::OtherFocusReason);
}

QString EditPrompt::text() const
{
    return m_field->text();
}

void EditPrompt::updateSave()
{
    m_save->setEnabled(PromptText::submittable(m_field->text()).has_value());
}

QRect EditPrompt::boxGeometry(const QSize& card) const
{
    // The preferred width gives way on a narrow card, leaving sideMargin free on both sides.
    const int width = std::min(fieldWidth + 2 * padding, card.width() - 2 * sideMargin);
    const int height = box()->layout() ? box()->layout()->sizeHint().height() : 0;
    return {(card.width() - width) / 2, topOffset, width, height};
}

double EditPrompt::dimming(bool dark) const
{
    // Lighter than the base overlay's 0.42 and 0.26.
    return dark ? 0.30 : 0.16;
}

void EditPrompt::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        emit cancelRequested();
        // Returning with the event still accepted keeps Escape from travelling on to the card.
        return;
    }
    CardOverlay::keyPressEvent(event);
}
