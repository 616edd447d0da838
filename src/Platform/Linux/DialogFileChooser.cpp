#include "Platform/Linux/DialogFileChooser.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QWindow>

namespace {

// Qt's dialog in file mode steps into a folder when it is accepted with one selected; this one
// takes the folder as a choice, as a panel that allows files and folders does. Double-clicking a
// folder still opens it.
class ItemDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const QStringList chosen = selectedFiles();
        if (chosen.isEmpty())
            return;
        for (const QString& path : chosen) {
            // The dialog's own handling explains a typed name that does not exist.
            if (!QFileInfo::exists(path)) {
                QFileDialog::accept();
                return;
            }
        }
        QDialog::accept();
    }
};

} // namespace

DialogFileChooser::DialogFileChooser(QString startFolder, QObject* parent)
    : FileChooser(parent), m_startFolder(std::move(startFolder))
{
}

DialogFileChooser::~DialogFileChooser()
{
    delete m_dialog;
}

void DialogFileChooser::chooseFiles(Completion completion)
{
    auto* dialog = new ItemDialog;
    dialog->setFileMode(QFileDialog::ExistingFiles);
    run(dialog, std::move(completion));
}

void DialogFileChooser::chooseFolder(Completion completion)
{
    auto* dialog = new QFileDialog;
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    run(dialog, std::move(completion));
}

void DialogFileChooser::repair(const QString& message, Completion completion)
{
    auto* dialog = new ItemDialog;
    dialog->setFileMode(QFileDialog::ExistingFile);
    // Qt's dialog has no message line; its title is where the question shows.
    dialog->setWindowTitle(message);
    run(dialog, std::move(completion));
}

void DialogFileChooser::standAboveThePanel(QFileDialog* dialog)
{
    // The launcher's panel stays above other windows, and a window manager stacks a plain
    // dialog below it, where the panel covers its list and buttons. The dialog belongs to the
    // window it was asked from, which keeps it above that one; asked from none, it stands in
    // the panel's layer.
    QWidget* asking = QApplication::activeWindow();
    if (!asking || !asking->windowHandle()) {
        dialog->setWindowFlag(Qt::WindowStaysOnTopHint);
        return;
    }
    dialog->winId();
    dialog->windowHandle()->setTransientParent(asking->windowHandle());
}

void DialogFileChooser::run(QFileDialog* dialog, Completion completion)
{
    if (m_dialog) {
        // A panel is already up: one question at a time.
        delete dialog;
        QMetaObject::invokeMethod(
            this,
            [completion = std::move(completion)] {
                if (completion)
                    completion({});
            },
            Qt::QueuedConnection);
        return;
    }
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setDirectory(m_startFolder.isEmpty() ? QDir::homePath() : m_startFolder);
    dialog->setWindowModality(Qt::ApplicationModal);
    standAboveThePanel(dialog);
    m_dialog = dialog;

    connect(dialog, &QDialog::finished, this, [this, dialog, completion = std::move(completion)](int result) {
        QList<Location> chosen;
        if (result == QDialog::Accepted) {
            for (const QString& path : dialog->selectedFiles())
                chosen.append(Location::file(path));
        }
        m_dialog.clear();
        dialog->deleteLater();
        emit openChanged(false);
        if (completion)
            completion(chosen);
    });
    dialog->show();
    emit openChanged(true);
}
