/*
 * Turns the actions of the groups panel into prompts on the launcher view and changes in the state
 * store. Callbacks that need the view hold it in a QPointer and do nothing once it is gone. The
 * store is captured as a plain pointer, so it has to outlive every callback handed out here. The
 * two menu functions only fill in handlers; GroupMenu and PinTileMenu make the items.
 */
#include "Views/GroupActions.h"

#include "Core/GroupMenu.h"
#include "Core/PinTileMenu.h"
#include "Core/UuidText.h"
#include "Services/AppState.h"
#include "Views/LauncherView.h"
#include "Views/ResolvedTarget.h"

#include <QCoreApplication>
#include <QPointer>

namespace GroupActions {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("GroupActions", text);
}

} // namespace

void newGroup(LauncherView& view)
{
    AppState* state = &view.state();
    view.edit(tr("New Group"), QString(), [state](const QString& name) { state->addGroup(name); });
}

void renameGroup(LauncherView& view, const PinGroup& group)
{
    const QPointer<LauncherView> self(&view);
    // Only the identifier goes into the callback: the group is a reference that may be gone when
    // the prompt is submitted, and setGroupName() finds the stored group afresh.
    const QUuid id = group.id;
    view.edit(tr("Rename Group"), group.name, [self, id](const QString& name) {
        if (self)
            setGroupName(*self, id, name);
    });
}

void setGroupName(LauncherView& view, const QUuid& groupID, const QString& name)
{
    AppState& state = view.state();
    // The name is changed in a copy, which setLibrary() then puts back as a whole. An unknown
    // identifier falls out of the loop with nothing set or saved.
    Library library = state.library();
    for (PinGroup& group : library.groups) {
        if (group.id == groupID) {
            group.name = name;
            state.setLibrary(library);
            state.save(); // which also puts the group at its place in alphabetical order
            return;
        }
    }
}

void openTile(LauncherView& view, const Pin& pin)
{
    view.setSelection(UuidText::text(pin.id));
    view.state().launch(resolvedTarget(view.state(), pin.id), pin.name, pin.id, true);
}

QList<PopupMenuItem> groupMenu(LauncherView& view, const PinGroup& group)
{
    const QPointer<LauncherView> self(&view);
    AppState* state = &view.state();
    GroupMenu::Handler handler;
    handler.toggle = [self](const PinGroup& chosen) {
        if (self)
            self->toggleGroup(chosen.id);
    };
    handler.chooseFiles = [state](const QUuid& groupID) { state->chooseFiles(groupID); };
    // The view is needed only to show the prompt; the submitted address goes straight to the
    // store.
    handler.addWebsite = [self, state](const QUuid& groupID) {
        if (self)
            self->edit(tr("Add Website"), QString(),
                       [state, groupID](const QString& address) { state->addWebsite(address, groupID); });
    };
    handler.moveGroup = [state](const QUuid& groupID, int offset) { state->moveGroup(groupID, offset); };
    handler.rename = [self](const PinGroup& chosen) {
        if (self)
            renameGroup(*self, chosen);
    };
    // Removes nothing itself, but passes the group to the view.
    handler.remove = [self](const PinGroup& chosen) {
        if (self)
            self->setDeleteGroup(chosen);
    };
    return GroupMenu::items(group, state->library(), handler);
}

QList<PopupMenuItem> tileMenu(LauncherView& view, const Pin& pin, const PinGroup& group)
{
    const QPointer<LauncherView> self(&view);
    AppState* state = &view.state();
    PinTileMenu::Handler handler;
    // Launches the location the menu passes in, which may be none, whereas openTile() resolves the
    // target at the click.
    handler.open = [state](const Pin& chosen, const std::optional<Location>& location) {
        state->launch(location, chosen.name, chosen.id, true);
    };
    handler.rename = [self, state](const Pin& chosen) {
        if (!self)
            return;
        const QUuid id = chosen.id;
        self->edit(tr("Rename Shortcut"), chosen.name, [state, id](const QString& name) {
            // Edits the stored pin through its identifier; the menu's `chosen` serves only to fill
            // the prompt.
            state->updatePin(id, [name](Pin& renamed) { renamed.name = name; });
        });
    };
    handler.moveToGroup = [state](const QUuid& pinID, const QUuid& groupID) {
        state->movePin(pinID, groupID);
    };
    handler.reveal = [state](const Location& location) { state->workspace().reveal({location}); };
    handler.repair = [state](const Pin& chosen) { state->repair(chosen); };
    handler.movePin = [state](const QUuid& pinID, int offset) { state->movePin(pinID, offset); };
    handler.remove = [state](const QUuid& pinID) { state->removePin(pinID); };
    return PinTileMenu::items(pin, group, resolvedTarget(*state, pin.id), state->library(), handler);
}

} // namespace GroupActions
