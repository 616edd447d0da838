#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QTest>

// A small tmpfs mounted on a temporary folder, so that a test can fill it and see what a save
// does on a full disk. Mounting needs root (CI runs as root); elsewhere the disk is not
// available and the test skips with the reason, except under CI=true, where that is a failure.
class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // Empty when the file system is mounted; otherwise why it is not.
    const QString& unavailable() const { return m_unavailable; }
    // The mounted folder.
    QString path() const { return m_mount.path(); }
    QString filePath(const QString& name) const { return path() + QLatin1Char('/') + name; }

    // Fills every free block with a ballast file; true when not one more byte fits afterwards.
    bool fill() const;

private:
    QTemporaryDir m_mount;
    QString m_unavailable;
};

#define VANTOREL_REQUIRE_DISK(disk)                                                                          \
    do {                                                                                                     \
        if (!(disk).unavailable().isEmpty()) {                                                               \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))                                         \
                QFAIL(                                                                                       \
                    qPrintable(QStringLiteral("CI must run the full-disk tests: ") + (disk).unavailable())); \
            QSKIP(qPrintable(QStringLiteral("No full-disk test: ") + (disk).unavailable()));                 \
        }                                                                                                    \
    } while (false)
