// The component palette: the classes a library registers, each under a page name, so that a
// host (or a form reader) can list them and make one by its class name.
#pragma once

#include <functional>
#include <vector>

#include "rtl/strings.h"
#include "ui/controls.h"

namespace ui {

// A class that can be registered: its name and how to make one for an owner (which frees it).
struct TComponentClass {
    rtl::String ClassName;
    std::function<TComponent*(TComponent* AOwner)> Create;
};

// Makes the TComponentClass of T (made with MakeOwned, so an owner is needed).
template <class T> TComponentClass ComponentClassOf(const rtl::String& className) {
    return {className, [](TComponent* owner) -> TComponent* { return MakeOwned<T>(owner); }};
}

struct TRegisteredComponent {
    rtl::String Page;
    TComponentClass Class;
};

// Adds the classes under Page; a class name registered before (compared without regard to case)
// moves to the new page and factory.
void RegisterComponents(const rtl::String& Page, const std::vector<TComponentClass>& classes);
// Everything registered, in order of first registration.
const std::vector<TRegisteredComponent>& RegisteredComponents();
// The registration of a class name (without regard to case); nullptr when none.
const TRegisteredComponent* FindRegisteredComponent(const rtl::String& className);
// Forgets every registration (a library's unload, and tests).
void UnregisterAllComponents();

} // namespace ui
