// The five sections of the preferences screen, each built once; PreferencesView.cpp keeps
// them current and carries out what their controls ask for.
#include "Views/PreferencesView.h"

#include "Core/BuildInfo.h"
#include "Core/ProgramInfo.h"
#include "Core/Settings.h"
#include "Core/SupportLinks.h"
#include "Core/VersionText.h"
#include "Services/AppCatalog.h"
#include "Services/AppState.h"
#include "Services/LauncherNotifications.h"
#include "Services/LoginItemService.h"
#include "Services/Preferences.h"
#include "Views/AdaptiveRow.h"
#include "Views/LauncherAlert.h"
#include "Views/LauncherFonts.h"
#include "Views/LauncherLabel.h"
#include "Views/LauncherNotices.h"
#include "Views/LauncherPalette.h"
#include "Views/LocationsList.h"
#include "Views/MenuPicker.h"
#include "Views/PreferencesMetrics.h"
#include "Views/PreferencesNote.h"
#include "Views/PreferencesSection.h"
#include "Views/ShortcutRecorder.h"
#include "Views/WrappedText.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace PreferencesMetrics;

namespace {

// A button at the leading edge of its row.
QWidget* leadingButtons(std::initializer_list<QPushButton*> buttons)
{
    // Made without a parent; the layout or row it is added to adopts it, and the buttons with it.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* button : buttons)
        layout->addWidget(button);
    // The stretch takes the spare width, so the buttons keep their own size at the left.
    layout->addStretch(1);
    return row;
}

LauncherLabel* bodyLabel(const QString& text)
{
    return new LauncherLabel(text, bodyPixelSize);
}

// The text may be left out for a caption that is filled later, as syncLogin does with the login
// message.
LauncherLabel* caption(const QString& text = QString())
{
    return new WrappedText(text, captionPixelSize, LauncherLabel::Tone::secondary);
}

// A link as rich text; its address reaches linkActivated, never the desktop directly.
QLabel* link(const QString& title, const Location& target)
{
    // Both parts are escaped because they become HTML: an & in the address turns into &amp; in the
    // markup and is read back as & when the link is activated. An unescaped quote would end the
    // href early.
    auto* label = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>")
                                 .arg(target.absoluteString().toHtmlEscaped(), title.toHtmlEscaped()));
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    label->setOpenExternalLinks(false);
    label->setFont(LauncherFonts::font(bodyPixelSize));
    // Set to the bare title, since the label's text is markup.
    label->setAccessibleName(title);
    // Link text in rich text is drawn in the palette's Link colour, so the accent has to be set
    // there and not as WindowText.
    QPalette accent = label->palette();
    accent.setColor(QPalette::Link, LauncherPalette::accent());
    label->setPalette(accent);
    return label;
}

// A labelled row of the About section: the label on the left, the value on the right.
QWidget* labelled(const QString& label, QWidget* value)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Aligned to the top so that the label stays level with the first line when the value is
    // taller, as the column of support links can be.
    layout->addWidget(bodyLabel(label), 0, Qt::AlignTop);
    layout->addStretch(1);
    layout->addWidget(value);
    return row;
}

// A picker over every case of a choice type, each shown by its title, that hands the case
// chosen to `choose`.
template<typename Choice>
MenuPicker* choicePicker(const QString& label, const QList<Choice>& cases, QString (*title)(Choice),
                         QObject* context, std::function<void(Choice)> choose)
{
    // Each case travels as its integer: a case numbered 2 is stored as 2, comes back in the chosen
    // signal as a QVariant and is cast to Choice again. syncPreferences selects by the same
    // integer, so the two conversions must stay alike.
    auto* picker = new MenuPicker(label);
    for (Choice choice : cases)
        picker->addChoice(title(choice), int(choice));
    // The context object bounds the connection: once it is destroyed, choose is no longer called,
    // so a callback that captures the view cannot outlive it here.
    QObject::connect(picker, &MenuPicker::chosen, context,
                     [choose = std::move(choose)](const QVariant& value) { choose(Choice(value.toInt())); });
    return picker;
}

} // namespace

PreferencesSection* PreferencesView::launcherSection()
{
    // Like the other section builders, this fills member pointers that the constructor uses
    // afterwards for the arrangement, the focus order and the first sync, so it must run before
    // them. The section has no parent until the constructor adds it to the form's column.
    auto* section = new PreferencesSection(tr("Launcher"));

    m_appearance = choicePicker<AppAppearance>(
        tr("Appearance"), AppAppearances::allCases(), &AppAppearances::title, this,
        [this](AppAppearance appearance) { m_preferences.setAppearance(appearance); });
    section->addRow(m_appearance);

    m_placement =
        choicePicker<PanelPosition>(tr("Placement"), PanelPositions::allCases(), &PanelPositions::title, this,
                                    [this](PanelPosition position) { m_preferences.setPlacement(position); });
    section->addRow(m_placement);

    m_resizeNote = new PreferencesNote(tr("Drag the menu window’s edges to resize it, up to 75% of the "
                                          "screen’s usable width and 90% of its usable height."));
    section->addRow(m_resizeNote);

    m_resetSize = new QPushButton(tr("Reset Window Size"));
    // Needs nothing from the view: the request is posted to the shared notifications object, and
    // whoever listens there does the resizing.
    connect(m_resetSize, &QPushButton::clicked, this,
            [] { LauncherNotifications::instance().postResetSize(); });
    section->addRow(leadingButtons({m_resetSize}));

    m_pinDisplay = choicePicker<PinDisplayStyle>(
        tr("Pinned shortcuts"), PinDisplayStyles::allCases(), &PinDisplayStyles::title, this,
        [this](PinDisplayStyle style) { m_preferences.setPinDisplay(style); });
    section->addRow(m_pinDisplay);

    m_order = new MenuPicker(tr("Shortcut & group order"));
    // The two choices carry false and true, the same values syncOrder passes to setCurrentValue,
    // so this picker needs no enum of its own.
    m_order->addChoice(tr("Alphabetical"), false);
    m_order->addChoice(tr("Manual"), true);
    // The order belongs to the library, not to the preferences, so it is set on the state and
    // shown again through libraryChanged and syncOrder.
    connect(m_order, &MenuPicker::chosen, this,
            [this](const QVariant& value) { m_state.setManualOrder(value.toBool()); });
    section->addRow(m_order);
    // Left empty here; syncOrder writes the text that suits the current order before the
    // constructor ends.
    m_orderNote = new PreferencesNote(QString());
    section->addRow(m_orderNote);

    m_resetGroups = new QPushButton(tr("Reset Groups…")); // its red follows the appearance
    connect(m_resetGroups, &QPushButton::clicked, this, &PreferencesView::confirmReset);
    section->addRow(leadingButtons({m_resetGroups}));

    // There is no dock here: the setting and the activation policy it sets are kept for the shell.
    m_showDock = new QCheckBox(tr("Show in Taskbar"));
    // clicked is emitted for the user's action but not for setChecked, so syncPreferences can
    // update the box without writing the setting back. With toggled, each sync that changed the
    // box would call the setter again. The other check boxes on this screen rely on the same
    // difference.
    connect(m_showDock, &QCheckBox::clicked, this, [this](bool on) { m_preferences.setShowDock(on); });
    section->addRow(m_showDock);

    m_launchAtLogin = new QCheckBox(tr("Launch at login"));
    connect(m_launchAtLogin, &QCheckBox::clicked, this, [this](bool on) {
        m_login.setEnabled(on);
        syncLogin(); // a refused switch leaves the toggle as the service found it
    });
    section->addRow(m_launchAtLogin);

    // Message and button share one row, so syncLogin can take both away, with their padding and
    // separator, by hiding m_loginRow alone.
    auto* message = new QWidget;
    auto* messageLayout = new QVBoxLayout(message);
    messageLayout->setContentsMargins(0, 0, 0, 0);
    m_loginMessage = caption();
    messageLayout->addWidget(m_loginMessage);
    m_loginSettings = new QPushButton(tr("Open Autostart Folder"));
    connect(m_loginSettings, &QPushButton::clicked, this, &PreferencesView::openLoginSettings);
    // m_loginSettings remains the button itself, not this wrapper, so syncLogin can also hide it
    // by itself when there is a message but no folder to open.
    messageLayout->addWidget(leadingButtons({m_loginSettings}));
    m_loginRow = section->addRow(message);
    return section;
}

PreferencesSection* PreferencesView::shortcutSection()
{
    auto* section = new PreferencesSection(tr("Global shortcut"));

    // The recorder starts with the stored combination and reports a new one to shortcutRecorded,
    // which decides whether it is kept. syncPreferences hands over the same callback again with
    // each update.
    m_recorder =
        new ShortcutRecorder(m_preferences.keyCode(), m_preferences.modifiers(),
                             [this](quint32 code, quint32 modifiers) { shortcutRecorded(code, modifiers); });
    m_shortcutRow = new AdaptiveRow(bodyLabel(tr("Open or hide Vantorel")), m_recorder, narrowShortcutSpacing,
                                    AdaptiveRow::NarrowTrailing::stretched);
    // applyArrangement reaches only the rows in this list, so an adaptive row left out of it would
    // never change between wide and narrow. The menu pickers are added by the constructor.
    m_adaptiveRows.append(m_shortcutRow);
    section->addRow(m_shortcutRow);

    m_error = new QLabel;
    m_error->setWordWrap(true);
    m_error->setFont(LauncherFonts::font(captionPixelSize));
    // Starts from the label's own palette and changes one role, leaving its other colours as they
    // were.
    QPalette orange = m_error->palette();
    orange.setColor(QPalette::WindowText, ShortcutErrorNotice::orange);
    m_error->setPalette(orange);
    // The padded row is kept as well as the label, because syncShortcutError hides the row; hiding
    // just the label would leave an empty strip and its line.
    m_errorRow = section->addRow(m_error);

    m_shortcutNote = new PreferencesNote(
        tr("Click the shortcut, then press your preferred combination. Include Super, Alt, or Ctrl. Escape "
           "cancels recording. Uses a registered global shortcut, so no keyboard monitoring permissions are "
           "required."));
    section->addRow(m_shortcutNote);
    return section;
}

QList<PreferencesSection*> PreferencesView::catalogSections()
{
    // Builds two sections and returns them in the order they appear; the constructor places them
    // between the shortcut and About sections.
    auto* locations = new PreferencesSection(tr("Additional application locations"));
    m_locationsNote = new PreferencesNote(
        tr("Standard application folders are included automatically. Add a folder here if you keep apps "
           "elsewhere; its apps will appear in the launcher and search. Nothing is moved or installed."));
    locations->addRow(m_locationsNote);

    m_locations = new LocationsList;
    // The list reports its selection to the view, which remembers the path for
    // removeSelectedFolder and enables or disables Remove to match.
    connect(m_locations, &LocationsList::selectionChanged, this, &PreferencesView::setLocationSelection);
    locations->addRow(m_locations);

    m_addFolder = new QPushButton(tr("Add Folder…"));
    connect(m_addFolder, &QPushButton::clicked, this, &PreferencesView::addFolder);
    m_removeFolder = new QPushButton(tr("Remove"));
    connect(m_removeFolder, &QPushButton::clicked, this, &PreferencesView::removeSelectedFolder);
    m_refreshCatalog = new QPushButton(tr("Refresh Catalog"));
    // The catalog is asked of the state at the moment of the click, so no reference to it is
    // stored here.
    connect(m_refreshCatalog, &QPushButton::clicked, this, [this] { m_state.catalog().refresh(); });
    // The first two buttons are grouped into one leading widget, so the adaptive row has just two
    // parts to arrange: that group and Refresh Catalog.
    m_locationButtons = new AdaptiveRow(leadingButtons({m_addFolder, m_removeFolder}), m_refreshCatalog,
                                        rowSpacing, AdaptiveRow::NarrowTrailing::ownWidth);
    m_adaptiveRows.append(m_locationButtons);
    locations->addRow(m_locationButtons);

    auto* history = new PreferencesSection(tr("History"));
    m_history = new QCheckBox(tr("Remember recently opened items"));
    connect(m_history, &QCheckBox::clicked, this, [this](bool on) { m_preferences.setHistoryEnabled(on); });
    history->addRow(m_history);
    m_clearHistory = new QPushButton(tr("Clear Launch History"));
    // Goes to the state, which holds the history; the check box above it writes to the preferences
    // instead.
    connect(m_clearHistory, &QPushButton::clicked, this, [this] { m_state.clearHistory(); });
    history->addRow(leadingButtons({m_clearHistory}));
    m_historyNote =
        new PreferencesNote(tr("Powers the “Opened here” strip and ranks search results. History "
                               "stays on this computer. Removing shortcuts never deletes their targets."));
    history->addRow(m_historyNote);
    return {locations, history};
}

PreferencesSection* PreferencesView::aboutSection()
{
    auto* section = new PreferencesSection(tr("About"));
    m_version = new LauncherLabel(::versionText(ProgramInfo::infoDictionary()), bodyPixelSize, QFont::Normal,
                                  LauncherLabel::Tone::secondary);
    // Lets the version be selected with the mouse, for instance to copy it; a QLabel does not
    // allow that by default.
    m_version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    section->addRow(labelled(tr("Version"), m_version));

    auto* links = new QWidget;
    auto* column = new QVBoxLayout(links);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(supportLinkSpacing);
    // The label hands back the address as a string, so it is parsed into a Location again before
    // opening; one that does not parse is ignored. Inside the body this->open names the member
    // function, since the local variable has the same name. The lambda is copied into each
    // connection, so it may outlast this function.
    const auto open = [this](const QString& address) {
        if (const std::optional<Location> target = Location::parse(address))
            this->open(*target);
    };
    // Without a valid support page no label is made and m_supportPage stays null, which
    // orderKeyboardFocus and users of supportPageLink have to allow for. The mail link below
    // follows the same rule.
    if (const auto page = SupportLinks::page(QString::fromUtf8(BuildInfo::supportPage))) {
        m_supportPage = link(tr("Support page"), *page);
        connect(m_supportPage, &QLabel::linkActivated, this, open);
        column->addWidget(m_supportPage, 0, Qt::AlignRight);
    }
    const QString email = QString::fromUtf8(BuildInfo::supportEmail);
    if (const auto mail = SupportLinks::mail(email)) {
        // The plain address is the visible title, while the link behind it is the target that
        // SupportLinks made.
        m_supportMail = link(email, *mail);
        connect(m_supportMail, &QLabel::linkActivated, this, open);
        column->addWidget(m_supportMail, 0, Qt::AlignRight);
    }
    section->addRow(labelled(tr("Support"), links));
    return section;
}
