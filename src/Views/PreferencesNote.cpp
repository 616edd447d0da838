/*
 * Works out what a note shows from two facts, the narrow flag and the disclosure button's checked
 * state. Clicking the button and changing the arrangement both end in applyState(), the one place
 * that sets visibility and arrow. Colours are handled apart, again at each palette change.
 */
#include "Views/PreferencesNote.h"

#include "Views/LauncherFonts.h"
#include "Views/LauncherPalette.h"
#include "Views/PreferencesMetrics.h"
#include "Views/WrappedText.h"

#include <QEvent>
#include <QToolButton>
#include <QVBoxLayout>

PreferencesNote::PreferencesNote(const QString& text, QWidget* parent)
    : QWidget(parent), m_disclosure(new QToolButton(this)),
      m_label(
          new WrappedText(text, PreferencesMetrics::captionPixelSize, LauncherLabel::Tone::secondary, this))
{
    m_label->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_disclosure->setText(tr("Details"));
    m_disclosure->setCheckable(true);
    m_disclosure->setAutoRaise(true);
    m_disclosure->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_disclosure->setFont(LauncherFonts::font(PreferencesMetrics::captionPixelSize));
    applyTone();
    connect(m_disclosure, &QToolButton::toggled, this, [this] { applyState(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_disclosure, 0, Qt::AlignLeft);
    layout->addWidget(m_label);
    // The button signals only changes, so the first state has to be applied by hand.
    applyState();
}

QString PreferencesNote::text() const
{
    return m_label->text();
}

void PreferencesNote::setText(const QString& text)
{
    m_label->setText(text);
}

void PreferencesNote::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyTone();
}

void PreferencesNote::applyTone()
{
    QPalette tone = m_disclosure->palette();
    // The colour is taken from the note's palette, as the button's own is overridden here. Setting
    // the button's palette does not notify the note, so changeEvent() is not entered again.
    tone.setColor(QPalette::ButtonText, LauncherPalette::secondary(palette()));
    m_disclosure->setPalette(tone);
}

// The button's checked state is the only record of unfolding; going wide hides the button but
// leaves that state alone.
bool PreferencesNote::isExpanded() const
{
    return m_disclosure->isChecked();
}

void PreferencesNote::setNarrow(bool narrow)
{
    if (narrow == m_narrow)
        return;
    m_narrow = narrow;
    applyState();
}

void PreferencesNote::applyState()
{
    m_disclosure->setVisible(m_narrow);
    m_disclosure->setArrowType(isExpanded() ? Qt::DownArrow : Qt::RightArrow);
    // Wide, the text shows even if the button is unchecked; narrow, it shows only while checked.
    m_label->setVisible(!m_narrow || isExpanded());
}
