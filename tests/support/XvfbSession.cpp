/*
 * Runs an Xvfb process for as long as the session lasts and points other programs at it through
 * DISPLAY. start() reads the display number from the server's output and sets m_display last; a
 * filled m_display is what isRunning() goes by, and stop() clears it. xdotool() and screenshot()
 * do nothing until then. The destructor stops the server, so a session has to outlive the programs
 * that use its display.
 */
#include "support/XvfbSession.h"

#include <QStandardPaths>

// X headers last: their macros collide with Qt names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {
constexpr int startMilliseconds = 15000;
constexpr int stopMilliseconds = 5000;
constexpr int xdotoolMilliseconds = 15000;
} // namespace

XvfbSession::XvfbSession(QSize screen) : m_screen(screen) {}

XvfbSession::~XvfbSession()
{
    stop();
}

bool XvfbSession::isInstalled()
{
    return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty();
}

bool XvfbSession::hasXdotool()
{
    return !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

bool XvfbSession::requiredByCI()
{
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

bool XvfbSession::start(QString* error)
{
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        // The reason was put together before this call, so it still holds the server's error
        // output and error string. Stopping here leaves no half-started server behind.
        stop();
        return false;
    };
    if (isRunning())
        return true;
    if (!isInstalled())
        return fail(QStringLiteral("Xvfb is not installed"));

    // Xvfb picks a free display itself and writes its number to the given descriptor; its
    // standard output is ours to read.
    const QString geometry = QStringLiteral("%1x%2x24").arg(m_screen.width()).arg(m_screen.height());
    // Descriptor 1 carries the display number, so the server's messages on standard error must
    // stay out of it.
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), geometry, QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!m_server.waitForStarted(startMilliseconds))
        return fail(QStringLiteral("Xvfb did not start: %1").arg(m_server.errorString()));
    QByteArray number;
    // The number may arrive in pieces, and only the newline says that it is complete: "1" and then
    // "2\n" make display :12, not :1. The time limit applies to each wait for more output.
    while (!number.contains('\n')) {
        if (!m_server.waitForReadyRead(startMilliseconds))
            return fail(QStringLiteral("Xvfb gave no display: %1")
                            .arg(QString::fromLocal8Bit(m_server.readAllStandardError())));
        number += m_server.readAllStandardOutput();
    }
    bool ok = false;
    const int display = number.trimmed().toInt(&ok);
    if (!ok)
        return fail(QStringLiteral("Xvfb wrote no display number: %1").arg(QString::fromLocal8Bit(number)));
    m_display = QStringLiteral(":%1").arg(display);
    return true;
}

void XvfbSession::stop()
{
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        // A server that ignores the polite request for 5 seconds is killed, so stopping waits
        // about 10 seconds at most.
        if (!m_server.waitForFinished(stopMilliseconds)) {
            m_server.kill();
            m_server.waitForFinished(stopMilliseconds);
        }
    }
    m_display.clear();
}

QProcessEnvironment XvfbSession::environment(QProcessEnvironment base) const
{
    base.insert(QStringLiteral("DISPLAY"), m_display);
    // A program that finds a Wayland display may prefer it to DISPLAY and open its windows there.
    // XAUTHORITY would name the credentials of some other X server.
    base.remove(QStringLiteral("WAYLAND_DISPLAY"));
    base.remove(QStringLiteral("XAUTHORITY"));
    return base;
}

bool XvfbSession::xdotool(const QStringList& arguments, QString* output) const
{
    if (!isRunning())
        return false;
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(QStringLiteral("xdotool"), arguments);
    // Also false when xdotool could not be started, so both cases end here and leave `output`
    // untouched. After a finished run `output` is filled even if the exit code was not 0.
    if (!process.waitForFinished(xdotoolMilliseconds)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QImage XvfbSession::screenshot() const
{
    if (!isRunning())
        return {};
    // Opens a connection for this one picture and closes it below, so nothing is kept between
    // calls.
    Display* display = XOpenDisplay(m_display.toLocal8Bit().constData());
    if (!display)
        return {};
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, root, &attributes);
    XImage* image = XGetImage(display, root, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                              AllPlanes, ZPixmap);
    QImage shot;
    if (image) {
        shot = QImage(attributes.width, attributes.height, QImage::Format_RGB32);
        for (int y = 0; y < attributes.height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(shot.scanLine(y));
            for (int x = 0; x < attributes.width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                // A 24-bit TrueColor screen: the masks say where each channel sits.
                const auto channel = [pixel](unsigned long mask) {
                    // Shifts the mask down until its lowest bit is set and counts the steps. For
                    // mask 0xFF00 and pixel 0x123456 the shift is 8 and the mask 0xFF, which gives
                    // 0x34. A mask of 0 ends the loop at once and gives 0.
                    int shift = 0;
                    while (mask && !(mask & 1)) {
                        mask >>= 1;
                        ++shift;
                    }
                    return int((pixel >> shift) & mask);
                };
                line[x] =
                    qRgb(channel(image->red_mask), channel(image->green_mask), channel(image->blue_mask));
            }
        }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return shot;
}
