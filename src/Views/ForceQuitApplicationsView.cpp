/*
 * Lists the running applications and hands the chosen one to the confirm callback; no process is
 * ended here. The rows mirror m_apps and m_selection: refresh() filters and sorts what the
 * workspace reports, drops a selection that has gone and lets rebuildRows() recreate the rows. A
 * click travels the other way, from the process identifier stored in the row to m_selection. The
 * first show applies the preselection and fills the list, and the workspace's launch and
 * termination signals refresh it from construction on.
 */
#include "Views/ForceQuitApplicationsView.h"

#include "Core/LocalizedCompare.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int pidRole = Qt::UserRole;
constexpr int rowHeight = 24 + 2 * 2; // the icon's frame and a margin above and below

// An application without a name sorts as the empty string, not as the "Application" its row shows.
QString sortName(const RunningApplication& application)
{
    return application.localizedName.value_or(QString());
}

} // namespace

// The workspace is dereferenced without a check, so the content has to carry one.
QWidget* ForceQuitApplicationsView::make(const PowerService::ForceQuitContent& content, QWidget* parent)
{
    return new ForceQuitApplicationsView(*content.workspace, content.preselect, content.confirm,
                                         content.close, parent);
}

ForceQuitApplicationsView::ForceQuitApplicationsView(Workspace& workspace,
                                                     std::optional<qint64> preselectedPID, Confirm confirm,
                                                     Cancel cancel, QWidget* parent)
    : QWidget(parent), m_workspace(workspace), m_preselectedPID(preselectedPID),
      m_confirm(std::move(confirm)), m_cancel(std::move(cancel)), m_list(new QListWidget(this)),
      m_closeButton(new QPushButton(tr("Close"), this)),
      m_forceQuitButton(new QPushButton(tr("Force Quit…"), this))
{
    setFixedSize(420, 360);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(20, 20, 20, 20);
    stack->setSpacing(12);

    auto* heading = new QLabel(tr("Choose an application"), this);
    QFont headline = heading->font();
    headline.setBold(true);
    heading->setFont(headline);
    stack->addWidget(heading);

    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setIconSize(QSize(24, 24));
    m_list->setSpacing(0);
    // The border is the text colour at a tenth of its strength. HexArgb keeps that alpha in the
    // style sheet; the default name() would write #rrggbb and the line would be opaque.
    QColor border = palette().color(QPalette::WindowText);
    border.setAlphaF(0.1f);
    m_list->setStyleSheet(
        QStringLiteral("QListWidget { border: 1px solid %1; }").arg(border.name(QColor::HexArgb)));
    stack->addWidget(m_list, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_closeButton->setShortcut(QKeySequence(Qt::Key_Escape));
    // In a dialog, push buttons are auto-default and Return may press one of them; switching that
    // off keeps Return from closing the window or starting a force quit.
    m_closeButton->setAutoDefault(false);
    m_forceQuitButton->setAutoDefault(false);
    m_forceQuitButton->setEnabled(false);
    buttons->addWidget(m_closeButton);
    buttons->addWidget(m_forceQuitButton);
    stack->addLayout(buttons);

    connect(m_list, &QListWidget::itemSelectionChanged, this,
            &ForceQuitApplicationsView::selectionChangedByUser);
    connect(m_closeButton, &QPushButton::clicked, this, [this] {
        if (m_cancel)
            m_cancel();
    });
    connect(m_forceQuitButton, &QPushButton::clicked, this, &ForceQuitApplicationsView::forceQuitSelected);
    connect(&m_workspace, &Workspace::applicationLaunched, this, &ForceQuitApplicationsView::refresh);
    connect(&m_workspace, &Workspace::applicationTerminated, this, &ForceQuitApplicationsView::refresh);
}

void ForceQuitApplicationsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_appeared)
        return;
    m_appeared = true;
    // Set before refresh(), which then clears it if that application is not listed. Later shows
    // return above, so hiding and showing the view keeps the user's own choice.
    m_selection = m_preselectedPID;
    refresh();
}

void ForceQuitApplicationsView::refresh()
{
    const qint64 ownPID = m_workspace.currentProcessIdentifier();
    QList<RunningApplication> listed;
    for (const RunningApplication& application : m_workspace.runningApplications()) {
        if (application.activationPolicy == ActivationPolicy::regular && !application.isTerminated &&
            application.processIdentifier != ownPID)
            listed.append(application);
    }
    // Stable, so applications with equal names, such as two instances of one program, keep the
    // workspace's order among themselves.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const RunningApplication& a, const RunningApplication& b) {
                         return LocalizedCompare::lessThan(sortName(a), sortName(b));
                     });
    m_apps = listed;
    if (m_selection &&
        std::none_of(m_apps.cbegin(), m_apps.cend(), [this](const RunningApplication& application) {
            return application.processIdentifier == *m_selection;
        }))
        m_selection.reset();
    rebuildRows();
}

void ForceQuitApplicationsView::rebuildRows()
{
    // Clearing the list and selecting a row would otherwise emit itemSelectionChanged, and
    // selectionChangedByUser() would reset m_selection before the loop could compare against it.
    // With the signal held back, the button has to be updated by hand at the end.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    for (const RunningApplication& application : std::as_const(m_apps)) {
        const QString name = application.localizedName.value_or(tr("Application"));
        auto* item = new QListWidgetItem(name, m_list);
        item->setData(pidRole, application.processIdentifier);
        item->setSizeHint(QSize(0, rowHeight));
        if (m_selection == application.processIdentifier) {
            m_list->setCurrentItem(item);
            item->setSelected(true);
        }
    }
    m_forceQuitButton->setEnabled(m_selection.has_value());
}

// Keeps the process identifier rather than the row, because every rebuild deletes the items.
void ForceQuitApplicationsView::selectionChangedByUser()
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        m_selection.reset();
    else
        m_selection = selected.first()->data(pidRole).toLongLong();
    m_forceQuitButton->setEnabled(m_selection.has_value());
}

void ForceQuitApplicationsView::forceQuitSelected()
{
    if (!m_selection || !m_confirm)
        return;
    // Looks the application up again by identifier, since the selection holds nothing else; if it
    // is not in m_apps, nothing is confirmed.
    const auto chosen =
        std::find_if(m_apps.cbegin(), m_apps.cend(), [this](const RunningApplication& application) {
            return application.processIdentifier == *m_selection;
        });
    if (chosen == m_apps.cend())
        return;
    // The confirmation is modal: the list may be rebuilt, or this view replaced, before it ends.
    const RunningApplication application = *chosen;
    const Confirm confirm = m_confirm;
    confirm(application);
}
