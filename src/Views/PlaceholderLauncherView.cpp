/*
 * Puts a search field above a note and keeps the field's text and the state's query equal through
 * a signal connection in each direction. A third connection moves the keyboard focus to the field.
 * The background is painted by hand as a rounded, bordered shape.
 */
#include "Views/PlaceholderLauncherView.h"

#include "Services/AppState.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
constexpr double cornerRadius = 12;
constexpr int margin = 18;
} // namespace

PlaceholderLauncherView::PlaceholderLauncherView(AppState& state, QWidget* parent)
    : QWidget(parent), m_search(new QLineEdit(this)), m_note(new QLabel(this))
{
    m_search->setPlaceholderText(tr("Search applications and shortcuts"));
    m_search->setClearButtonEnabled(true);
    // Set before the connections below exist, so taking over the query does not write it back to
    // the state.
    m_search->setText(state.query());
    m_note->setText(tr("The launcher view comes later; for now there is only the search field."));
    m_note->setWordWrap(true);
    m_note->setAlignment(Qt::AlignCenter);
    m_note->setForegroundRole(QPalette::PlaceholderText);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(margin);
    layout->addWidget(m_search);
    layout->addWidget(m_note, 1);

    // Both directions compare first, so that a change coming back does not go round again.
    connect(m_search, &QLineEdit::textChanged, &state, [&state](const QString& text) {
        if (text != state.query())
            state.setQuery(text);
    });
    connect(&state, &AppState::queryChanged, m_search, [this](const QString& query) {
        // The comparison also protects typing: setting the text again, even the same text, would
        // move the cursor to the end.
        if (m_search->text() != query)
            m_search->setText(query);
    });
    connect(&state, &AppState::focusTokenChanged, m_search,
            [this] { m_search->setFocus(Qt::OtherFocusReason); });
}

void PlaceholderLauncherView::paintEvent(QPaintEvent*)
{
    // The panel itself is transparent; this is its visible shape.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // A one-wide pen is centred on its path: at a width of 100 the path runs from 0.5 to 99.5, so
    // the border stays whole inside the widget.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    painter.fillPath(shape, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawPath(shape);
}
