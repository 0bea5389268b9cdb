/*
 * Keeps the component palette in one function-local static vector. Registering a name already
 * present (compared with SameText) overwrites that entry's page and factory in place, so entries
 * stay in order of first registration and no name appears twice. Lookups scan the vector linearly
 * and hand out pointers into it.
 */
#include "ui/component_registry.h"

#include "rtl/strings.h"

namespace ui {

namespace {

std::vector<TRegisteredComponent>& Registry() {
    static std::vector<TRegisteredComponent> registry;
    return registry;
}

} // namespace

void RegisterComponents(const rtl::String& Page, const std::vector<TComponentClass>& classes) {
    for (const TComponentClass& c : classes) {
        bool found = false;
        for (TRegisteredComponent& r : Registry()) {
            if (rtl::SameText(r.Class.ClassName, c.ClassName)) {
                r.Page = Page;
                r.Class = c;
                found = true;
                break;
            }
        }
        // Only names not matched in the loop are appended.
        if (!found)
            Registry().push_back({Page, c});
    }
}

const std::vector<TRegisteredComponent>& RegisteredComponents() {
    return Registry();
}

// The returned pointer points into the vector, so a later append by RegisterComponents or a call
// to UnregisterAllComponents can invalidate it.
const TRegisteredComponent* FindRegisteredComponent(const rtl::String& className) {
    for (const TRegisteredComponent& r : Registry())
        if (rtl::SameText(r.Class.ClassName, className))
            return &r;
    return nullptr;
}

void UnregisterAllComponents() {
    Registry().clear();
}

} // namespace ui
