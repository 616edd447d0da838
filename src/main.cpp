#include <QApplication>
#include <QLabel>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "Vantorel needs a graphical desktop session, but no display is available.\n");
        return 1;
    }
    QApplication app(argc, argv);
    QLabel placeholder(QStringLiteral("Vantorel is being built: the launcher panel is not here yet."));
    placeholder.show();
    return app.exec();
}
