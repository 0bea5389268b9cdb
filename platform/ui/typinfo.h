// Published properties: the properties a class publishes, in the order of its property list
// (a base class's first), each with its name, kind and access. An object's published
// properties are those of the most derived class it is an instance of that publishes any.
#pragma once

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include "rtl/object.h"
#include "rtl/set.h"
#include "rtl/strings.h"
#include "ui/controls.h"

namespace ui {

enum TTypeKind : uint8_t {
    tkUnknown,
    tkInteger,
    tkChar,
    tkEnumeration,
    tkFloat,
    tkString,
    tkSet,
    tkClass,
    tkMethod,
    tkWChar,
    tkLString,
    tkWString,
    tkVariant,
    tkArray,
    tkRecord,
    tkInterface,
    tkInt64,
    tkDynArray,
    tkUString,
    tkClassRef,
    tkPointer,
    tkProcedure
};
using TTypeKinds = rtl::Set<TTypeKind>;

// A property value as a variant: an ordinal (integers, enumerations, Booleans), a float or a
// text.
using TPropVariant = std::variant<std::monostate, int64_t, double, rtl::String>;

struct TPropInfo {
    rtl::String Name;
    TTypeKind Kind = tkUnknown;
    // Values of every kind but tkClass and tkMethod.
    std::function<TPropVariant(rtl::TObject&)> GetValue;
    std::function<void(rtl::TObject&, const TPropVariant&)> SetValue;
    // tkClass: the object referred to.
    std::function<rtl::TObject*(rtl::TObject&)> GetObject;
    std::function<void(rtl::TObject&, rtl::TObject*)> SetObject;
    // tkMethod: the event.
    std::function<TNotifyEvent&(rtl::TObject&)> Method;
};

// The published properties of obj, in order; empty when its class publishes none.
std::vector<const TPropInfo*> GetPropList(const rtl::TObject& obj);
// The published property of that name (case-insensitive); nullptr when none.
const TPropInfo* GetPropInfo(const rtl::TObject& obj, const rtl::String& name);

// A variant holding a value of another type than the property's raises EVariantError.
class EVariantError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

} // namespace ui
