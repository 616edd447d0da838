/*
 * Paints the column of section tokens and turns the pointer's height over it into jump signals.
 * Painting and hit testing both start from visibleTokens() and hand JumpStripLayout the same token
 * count and height, so the row pressed is the row drawn. The token under a pressed pointer is held
 * in m_active, which takes the highlight from the current section and holds back repeated jumps
 * until the release clears it.
 */
#include "Views/JumpStrip.h"

#include "Core/JumpStripLayout.h"
#include "Views/LauncherFonts.h"
#include "Views/LauncherPalette.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int tokenPixelSize = 11;
constexpr double highlightedDot = 8;
constexpr double dot = 6;
} // namespace

JumpStrip::JumpStrip(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setFixedWidth(int(JumpStripLayout::width));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setAccessibleName(tr("Jump to letter"));
}

void JumpStrip::setLetters(const QStringList& letters)
{
    if (letters == m_letters)
        return;
    m_letters = letters;
    update();
}

void JumpStrip::setCurrent(const std::optional<QString>& current)
{
    if (current == m_current)
        return;
    m_current = current;
    update();
}

QStringList JumpStrip::visibleTokens() const
{
    return JumpStripLayout::visibleTokens(m_letters, height());
}

QSize JumpStrip::sizeHint() const
{
    // Asks for room for every letter; with less height, visibleTokens() decides which are shown.
    return {int(JumpStripLayout::width), int(m_letters.size() * JumpStripLayout::rowHeight)};
}

void JumpStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QStringList tokens = visibleTokens();
    // With neither value set the optional is empty, equals no token, and no row is lit.
    const std::optional<QString> highlighted = m_active ? m_active : m_current;
    const QColor accent = LauncherPalette::accent();
    double y = JumpStripLayout::columnTop(tokens.size(), height());
    for (const QString& token : tokens) {
        const QRectF row(0, y, JumpStripLayout::width, JumpStripLayout::rowHeight);
        const bool lit = highlighted == token;
        if (token == JumpStripLayout::runningToken) {
            // The running token is a centred dot instead of text, 8 wide when lit and 6 otherwise.
            const double side = lit ? highlightedDot : dot;
            painter.setPen(Qt::NoPen);
            painter.setBrush(accent);
            painter.drawEllipse(QRectF(row.center().x() - side / 2, row.center().y() - side / 2, side, side));
        } else {
            QFont font = LauncherFonts::font(tokenPixelSize, lit ? QFont::Bold : QFont::Medium);
            painter.setFont(font);
            painter.setPen(lit ? accent : LauncherPalette::secondary(palette()));
            painter.drawText(row, Qt::AlignCenter, token);
        }
        y += JumpStripLayout::rowHeight;
    }
}

void JumpStrip::track(double y)
{
    const QStringList tokens = visibleTokens();
    const int index = JumpStripLayout::indexAt(y, tokens.size(), height());
    // A negative index means no token at this height; the last one reached stays active.
    if (index < 0)
        return;
    const QString& token = tokens.at(index);
    if (m_active == token)
        return;
    // Set before the signal, so that a slot reading active() sees the new token. Dragging from A
    // to B and back to A emits three jumps, while moving within one row emits none.
    m_active = token;
    update();
    emit jump(token);
}

void JumpStrip::mousePressEvent(QMouseEvent* event)
{
    track(event->position().y());
}

void JumpStrip::mouseMoveEvent(QMouseEvent* event)
{
    // A move event carries no button of its own, so the held ones are asked for.
    if (event->buttons() & Qt::LeftButton)
        track(event->position().y());
}

void JumpStrip::mouseReleaseEvent(QMouseEvent*)
{
    // Without this a second press on the same letter would not jump.
    m_active.reset();
    update();
}
