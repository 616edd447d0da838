#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

class XvfbSession;

// A home of its own for the real program under test: HOME, the XDG folders and a private
// runtime folder in a temporary folder, the X server of the test as its display, and no
// session or system bus, so that it cannot reach the real user's files, desktop or services.
class ProgramHome {
public:
    explicit ProgramHome(const XvfbSession& xvfb);

    bool isValid() const { return m_root.isValid(); }
    QString path() const { return m_root.path(); }
    QString configFolder() const { return path() + QStringLiteral("/config"); }
    // The working folder the program is started in, which is not the home.
    QString startFolder() const { return path() + QStringLiteral("/started-here"); }
    QProcessEnvironment environment() const { return m_environment; }
    // For the programs started from now on (a private bus, an opener stub first on PATH).
    void setVariable(const QString& name, const QString& value) { m_environment.insert(name, value); }
    void removeVariable(const QString& name) { m_environment.remove(name); }

    // Starts the program at `program` in `process`, in this home.
    void start(QProcess& process, const QString& program, const QStringList& arguments = {}) const;

private:
    QTemporaryDir m_root;
    QProcessEnvironment m_environment;
};
