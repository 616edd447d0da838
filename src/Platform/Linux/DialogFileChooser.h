#pragma once

#include "Platform/FileChooser.h"

#include <QPointer>

#include <QFileDialog>

// Open panels as application-modal Qt file dialogs (Qt's own, since desktop dialogs cannot
// offer files and folders in one choice). QApplication::activeModalWidget() is the open one.
class DialogFileChooser : public FileChooser {
    Q_OBJECT
public:
    // The folder a panel starts in; empty means the home folder.
    explicit DialogFileChooser(QString startFolder = QString(), QObject* parent = nullptr);
    ~DialogFileChooser() override;

    void chooseFiles(Completion completion) override;
    void chooseFolder(Completion completion) override;
    void repair(const QString& message, Completion completion) override;
    bool isOpen() const override { return !m_dialog.isNull(); }

    // The open panel, for tests that answer it.
    QFileDialog* dialog() const { return m_dialog; }

private:
    void run(QFileDialog* dialog, Completion completion);
    static void standAboveThePanel(QFileDialog* dialog);

    QString m_startFolder;
    QPointer<QFileDialog> m_dialog;
};
