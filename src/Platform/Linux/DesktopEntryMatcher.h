#pragma once

#include "Core/BundleInfo.h"
#include "Platform/Linux/ProcessTable.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// Tells which installed desktop entry a running process belongs to, so that the launcher can
// show it as that application: by the GIO_LAUNCHED_DESKTOP_FILE a desktop's launcher put in its
// environment, else by its window's WM_CLASS against the entry's StartupWMClass or desktop file
// ID, else by its program against the program the entry's Exec line starts.
//
// The entries are those the catalog lists below the same folders, as refresh() last read them.
// Main thread only.
class DesktopEntryMatcher {
public:
    struct Entry {
        QString path; // the entry's file, links resolved, as the catalog names it
        QString id;   // its desktop file ID
        QString name;
        QString windowClass; // StartupWMClass, empty without one
        QString program;     // the Exec program found through PATH, links resolved; empty when not found
    };

    // folders: the applications folders in priority order; reader: how entries are read
    // (LinuxBundleInfo when none is given).
    explicit DesktopEntryMatcher(QStringList folders, std::shared_ptr<const BundleInfo> reader = {});

    // Reads the entries, the first time and again after one of their folders changed (adding,
    // removing or renaming an entry changes its folder; so does a package update, which
    // replaces the file); otherwise costs a look at each folder's time.
    void refresh();

    // By the launcher's note in the process's environment. A note inherited from a parent (its
    // GIO_LAUNCHED_DESKTOP_FILE_PID names another process) does not count: everything started
    // from a terminal would otherwise be that terminal.
    std::optional<Entry> launchedEntry(const ProcessTable::Process& process);
    // By a window's WM_CLASS class, else by the process's program.
    std::optional<Entry> windowEntry(const QString& windowClass, const QString& program) const;
    std::optional<Entry> entryForID(const QString& id) const;
    // The environment notes of processes that are not among these are forgotten.
    void keepProcesses(const QSet<qint64>& pids);

    // The launcher's note as the environment block of a process holds it (NUL-separated
    // NAME=value items): the file, when the note is there and is not inherited.
    static std::optional<QString> launchedFile(const QByteArray& environment, qint64 pid);

private:
    struct Note {
        quint64 startTime = 0;
        std::optional<QString> file;
    };

    // Each watched folder's modification time in nanoseconds, -1 for one that is missing.
    QList<qint64> folderTimes() const;
    std::optional<Entry> entryForFile(const QString& file) const;
    std::optional<Entry> at(const QHash<QString, qsizetype>& index, const QString& key) const;

    QStringList m_folders;
    std::shared_ptr<const BundleInfo> m_reader;
    QList<Entry> m_entries;
    QHash<QString, qsizetype> m_byPath;
    // Lower-cased, for the case-insensitive window match; the first entry of a key wins.
    QHash<QString, qsizetype> m_byWindowClass;
    QHash<QString, qsizetype> m_byID;
    QHash<QString, qsizetype> m_byProgram;
    // The folders the last reading listed with their modification times, and the roots: a
    // change to any means reading again.
    QStringList m_watchedFolders;
    QList<qint64> m_lastTimes;
    bool m_read = false;
    QHash<qint64, Note> m_notes;
};
