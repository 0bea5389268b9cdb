/*
 * Walks a container's child controls recursively and installs one shared notify handler into each
 * eligible control's empty OnChange or OnClick event, found through published property info. TWalk
 * carries the optional name list and the caller's handler through the recursion. TInstalledHandler
 * wraps a copy of the handler together with the address of the caller's handler object, which
 * IsInstalledHandler later compares to recognise the events this code set.
 */
#include "toolservices/recursive_utils.h"

#include "ui/edits.h"
#include "ui/toolbar_controls.h"
#include "ui/typinfo.h"

namespace recursive_utils {

namespace {

// The installed event: the caller's handler, with the address of the caller's handler object
// as its identity.
struct TInstalledHandler {
    ui::TNotifyEvent handler;
    // Events are compared by this address only, so a different handler object that behaves the
    // same is not recognised; repeated walks must pass the same object.
    const ui::TNotifyEvent* identity;
    void operator()(rtl::TObject* Sender) const { handler(Sender); }
};

struct TWalk {
    rtl::TStringList* List;
    const ui::TNotifyEvent& Handler;

    void AttachChangeHandler(ui::TControl& c, ui::TNotifyEvent& event) const {
        // A name is listed only for an event that is already set and was not installed from this
        // Handler, and only once, thanks to the IndexOf check.
        if (List && event && !c.Name().empty() && List->IndexOf(c.Name()) < 0 &&
            !IsInstalledHandler(event, Handler)) {
            List->Add(c.Name());
        }
        if (!event) {
            event = TInstalledHandler{Handler, &Handler};
        }
    }

    void Visit(ui::TControl* c) const {
        // Returning here skips the whole subtree, since the recursion below is never reached.
        if (dynamic_cast<ui::TLabel*>(c) || c->Name().empty() ||
            dynamic_cast<ui::TAdvCustomGlowButton*>(c)) {
            return;
        }
        const bool containerOnly =
            (dynamic_cast<ui::TAdvGroupBox*>(c) && !dynamic_cast<ui::TAdvOfficeRadioGroup*>(c)) ||
            dynamic_cast<ui::TAdvOfficePager*>(c) || dynamic_cast<ui::TAdvOfficePage*>(c) ||
            dynamic_cast<ui::TAdvPanel*>(c);
        if (!containerOnly) {
            if (ui::GetPropInfo(*c, u"ShowHint")) {
                c->ShowHint = c->ShowHint || !c->Hint.empty();
            }
            const ui::TPropInfo* event = ui::GetPropInfo(*c, u"OnChange");
            // OnChange is used only when it is a method property; otherwise OnClick is tried.
            if (!event || event->Kind != ui::tkMethod) {
                event = ui::GetPropInfo(*c, u"OnClick");
            }
            if (event && event->Kind == ui::tkMethod) {
                AttachChangeHandler(*c, event->Method(*c));
            }
        }
        if (auto* w = dynamic_cast<ui::TWinControl*>(c)) {
            for (int32_t i = 0; i < w->ControlCount(); ++i) {
                Visit(w->Controls(i));
            }
        }
    }
};

} // namespace

void TryToSetOnClickOrChange(ui::TForm* Form, ui::TWinControl* Control,
                             const ui::TNotifyEvent& Handler) {
    TryToSetOnClickOrChange(Form, Control, nullptr, Handler);
}

void TryToSetOnClickOrChange(ui::TForm*, ui::TWinControl* Control, rtl::TStringList* List,
                             const ui::TNotifyEvent& Handler) {
    // The list is cleared even when Control is null. Control itself is never visited, only its
    // children.
    if (List) {
        List->Clear();
    }
    if (!Control) {
        return;
    }
    const TWalk walk{List, Handler};
    for (int32_t i = 0; i < Control->ControlCount(); ++i) {
        walk.Visit(Control->Controls(i));
    }
}

bool IsInstalledHandler(const ui::TNotifyEvent& event, const ui::TNotifyEvent& Handler) {
    const TInstalledHandler* installed = event.target<TInstalledHandler>();
    return installed && installed->identity == &Handler;
}

} // namespace recursive_utils
