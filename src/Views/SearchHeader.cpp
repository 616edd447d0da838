/*
 * Draws the launcher's search box and ties its text field to the state's query. Typed text goes to
 * setQuery, and queryChanged comes back to correct the field if it differs and to choose what
 * stands at its end. Changes to the shortcut's keys or its error lead to updateAccessory too,
 * while focus changes reach updateFocusLook through an event filter on the field. The box, glow
 * and outline are painted by the header itself, behind a field with a transparent base.
 */
#include "Views/SearchHeader.h"

#include "Services/AppState.h"
#include "Services/GlobalShortcutService.h"
#include "Services/Preferences.h"
#include "Views/AccessibilitySettings.h"
#include "Views/LauncherFonts.h"
#include "Views/LauncherLabel.h"
#include "Views/LauncherPalette.h"
#include "Views/LauncherView.h"
#include "Views/SymbolView.h"
#include "Views/Symbols.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int clearPixelSize = 16;
constexpr QMargins chipPadding{7, 2, 7, 2};
constexpr double chipRadius = 6;

// The clear button: the filled cross in the secondary colour, nothing else.
class ClearButton : public QAbstractButton {
public:
    explicit ClearButton(QWidget* parent) : QAbstractButton(parent)
    {
        // Clicking the cross leaves the keyboard focus in the field, so typing can go on.
        setFocusPolicy(Qt::NoFocus);
        setFixedSize(clearPixelSize, clearPixelSize);
        setCursor(Qt::ArrowCursor);
        // The class has no Q_OBJECT, so it borrows SearchHeader's translation context.
        setAccessibleName(SearchHeader::tr("Clear search"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        Symbols::paint(painter, QStringLiteral("xmark.circle.fill"), QRectF(rect()),
                       LauncherPalette::secondary(palette()));
    }
};

// The global shortcut in a thin rounded outline.
class ShortcutChip : public LauncherLabel {
public:
    explicit ShortcutChip(QWidget* parent)
        : LauncherLabel(QString(), SearchHeader::chipPixelSize, QFont::Normal, Tone::secondary, parent)
    {
        setContentsMargins(chipPadding);
        setToolTip(SearchHeader::tr("Global shortcut to open or hide Vantorel"));
        setAccessibleName(QString());
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        LauncherLabel::paintEvent(event);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath outline;
        outline.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), chipRadius, chipRadius);
        painter.setPen(QPen(LauncherPalette::primary(parentWidget()->palette(), 0.14), 1));
        painter.drawPath(outline);
    }
};

} // namespace

// The query is tested first, so the clear button shows even while the shortcut has an error. With
// an empty query, an engaged shortcutError hides the chip, even if its string is empty.
SearchHeader::Accessory SearchHeader::accessory(const QString& query,
                                                const std::optional<QString>& shortcutError)
{
    if (!query.isEmpty())
        return Accessory::clearButton;
    if (shortcutError)
        return Accessory::nothing;
    return Accessory::shortcutChip;
}

SearchHeader::SearchHeader(LauncherView& view, QWidget* parent)
    : QWidget(parent), m_view(view),
      m_symbol(new SymbolView(QStringLiteral("magnifyingglass"), symbolPixelSize, this)),
      m_field(new QLineEdit(this)), m_clear(new ClearButton(this)), m_chip(new ShortcutChip(this))
{
    setFixedHeight(boxHeight + 2 * verticalPadding);

    m_field->setPlaceholderText(tr("Search apps & shortcuts"));
    m_field->setAccessibleName(tr("Search apps and pinned shortcuts"));
    m_field->setFont(LauncherFonts::font(fieldPixelSize));
    m_field->setFrame(false);
    m_field->setAcceptDrops(false);
    m_field->setAttribute(Qt::WA_MacShowFocusRect, false);
    // The box behind the field is ours; the field itself draws no background.
    QPalette clear = m_field->palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    m_field->setPalette(clear);
    // Set before textChanged is connected, so filling in the current query does not write it back.
    m_field->setText(view.state().query());
    m_field->installEventFilter(this);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(horizontalPadding + boxPadding, verticalPadding,
                               horizontalPadding + boxPadding, verticalPadding);
    layout->setSpacing(boxSpacing);
    layout->addWidget(m_symbol);
    layout->addWidget(m_field, 1);
    layout->addWidget(m_clear);
    layout->addWidget(m_chip);

    AppState& state = view.state();
    // Both directions compare first, so that a change coming back does not go round again.
    connect(m_field, &QLineEdit::textChanged, &state, [&state](const QString& text) {
        if (text != state.query())
            state.setQuery(text);
    });
    connect(&state, &AppState::queryChanged, this, [this](const QString& query) {
        // setText would also move the cursor to the end, so text that already matches is left
        // alone.
        if (m_field->text() != query)
            m_field->setText(query);
        // Runs even when the field already matches, as it does after typing: the query may just
        // have become empty or stopped being so.
        updateAccessory();
    });
    connect(m_field, &QLineEdit::returnPressed, this, [this] { m_view.openSelection(); });
    // Clears the state, not the field; the field empties when queryChanged comes back.
    connect(m_clear, &QAbstractButton::clicked, &state, [&state] { state.setQuery(QString()); });
    connect(&view.shortcut(), &GlobalShortcutService::errorChanged, this, &SearchHeader::updateAccessory);
    connect(&state.preferences(), &Preferences::keyCodeChanged, this, &SearchHeader::updateAccessory);
    connect(&state.preferences(), &Preferences::modifiersChanged, this, &SearchHeader::updateAccessory);
    updateAccessory();
    updateFocusLook();
}

bool SearchHeader::fieldFocused() const
{
    return m_field->hasFocus();
}

void SearchHeader::updateAccessory()
{
    const Preferences& preferences = m_view.state().preferences();
    m_accessory = accessory(m_view.state().query(), m_view.shortcut().error());
    // The label is renewed even while the chip is hidden, so it is current when it next shows.
    m_chip->setText(GlobalShortcutService::label(preferences.keyCode(), preferences.modifiers()));
    m_clear->setVisible(m_accessory == Accessory::clearButton);
    m_chip->setVisible(m_accessory == Accessory::shortcutChip);
}

void SearchHeader::updateFocusLook()
{
    m_symbol->setColor(fieldFocused() ? std::optional<QColor>(LauncherPalette::accent()) : std::nullopt);
    // The glow and outline depend on focus too, so the header repaints along with the symbol.
    update();
}

bool SearchHeader::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        updateFocusLook();
    return QWidget::eventFilter(watched, event);
}

void SearchHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& colours = palette();
    const bool dark = LauncherPalette::isDark(colours);
    const bool contrast = AccessibilitySettings::current().increasedContrast;
    const bool focused = fieldFocused();
    const QRectF box =
        QRectF(rect()).adjusted(horizontalPadding, verticalPadding, -horizontalPadding, -verticalPadding);

    if (focused && !contrast) {
        // A soft glow of about five points around the focused box.
        const QColor glow = LauncherPalette::primary(colours, 0.10);
        // Each ring is filled whole, so the rings overlap and the glow adds up towards the box:
        // the factor is 0.07 for ring 5 and 0.35 for ring 1. The radius grows with the ring to
        // keep the corners concentric.
        for (int ring = 5; ring >= 1; --ring) {
            QPainterPath halo;
            halo.addRoundedRect(box.adjusted(-ring, -ring, ring, ring), boxRadius + ring, boxRadius + ring);
            painter.fillPath(halo, LauncherPalette::withOpacity(glow, 0.35 / ring));
        }
    }

    QPainterPath shape;
    shape.addRoundedRect(box, boxRadius, boxRadius);
    painter.fillPath(shape, QColor(255, 255, 255, dark ? int(0.055 * 255) : int(0.80 * 255)));

    // Increased contrast changes the outline only while focused: 1.5 wide at 0.80 instead of 1 at
    // 0.28. Unfocused it is 1 wide at 0.10 either way.
    const double width = focused && contrast ? 1.5 : 1;
    const double opacity = !focused ? 0.10 : (contrast ? 0.80 : 0.28);
    QPainterPath outline;
    // The pen is centred on its path, so moving in by half its width keeps the outline inside the
    // box: a width of 1.5 gives an inset of 0.75 and a radius of 11.25.
    const double inset = width / 2;
    outline.addRoundedRect(box.adjusted(inset, inset, -inset, -inset), boxRadius - inset, boxRadius - inset);
    painter.setPen(QPen(LauncherPalette::primary(colours, opacity), width));
    painter.drawPath(outline);
}
