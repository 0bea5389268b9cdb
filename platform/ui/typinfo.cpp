/*
 * Builds one table of published properties per class on first use, rooted at TComponent, and
 * answers property lookups for an object from that table. Each class entry starts with a copy of
 * its parent's list and then appends its own properties, so every list runs base class first. Find
 * picks, among the entries whose isA accepts the object, the one of greatest depth. The property
 * makers wrap typed getters and setters into functions over TObject and TPropVariant. They convert
 * values through Ordinal, Float and Text, which throw EVariantError when the variant holds another
 * type.
 */
#include "ui/typinfo.h"

#include <memory>

#include "rtl/strings.h"
#include "ui/edits.h"
#include "ui/imagelist.h"
#include "ui/toolbar_controls.h"

namespace ui {

namespace {

// depth counts the steps from TComponent, which is 0. isA tests the object's dynamic type. props
// holds the parent's list as it was when this entry was added, followed by the class's own
// properties.
struct ClassEntry {
    int32_t depth = 0;
    std::function<bool(const rtl::TObject&)> isA;
    std::vector<TPropInfo> props; // the base classes' first
};

// Only the int64_t alternative is accepted; an empty, double or text variant throws.
int64_t Ordinal(const TPropVariant& v) {
    if (const auto* i = std::get_if<int64_t>(&v))
        return *i;
    throw EVariantError(u"Invalid variant type conversion");
}
// An int64_t variant is widened, so a float property can also be set from an integer, for example
// 3 becomes 3.0.
double Float(const TPropVariant& v) {
    if (const auto* d = std::get_if<double>(&v))
        return *d;
    if (const auto* i = std::get_if<int64_t>(&v))
        return static_cast<double>(*i);
    throw EVariantError(u"Invalid variant type conversion");
}
// The reference points into v, so it is valid only while v lives.
const rtl::String& Text(const TPropVariant& v) {
    if (const auto* s = std::get_if<rtl::String>(&v))
        return *s;
    throw EVariantError(u"Invalid variant type conversion");
}

// A dynamic_cast to a reference throws std::bad_cast when o is not a C, for example when a
// property found for one class is applied to an object of an unrelated class.
template <class C> C& As(rtl::TObject& o) {
    return dynamic_cast<C&>(o);
}

// All five accessors are left empty; each maker fills only those that match its kind.
TPropInfo Info(const char16_t* name, TTypeKind kind) {
    TPropInfo p;
    p.Name = name;
    p.Kind = kind;
    return p;
}

TPropInfo ValueProp(const char16_t* name, TTypeKind kind,
                    std::function<TPropVariant(rtl::TObject&)> get,
                    std::function<void(rtl::TObject&, const TPropVariant&)> set) {
    // GetValue and SetValue are used for every value kind here, that is integer, enumeration,
    // float and text.
    TPropInfo p = Info(name, kind);
    p.GetValue = std::move(get);
    p.SetValue = std::move(set);
    return p;
}

// Property makers over a class C's getter and setter.
template <class C, class G, class S> TPropInfo IntProp(const char16_t* name, G get, S set) {
    // The getter's result is widened to int64_t. The variant is narrowed to int32_t before the
    // setter is called, and a non-ordinal variant throws through Ordinal.
    return ValueProp(
        name, tkInteger, [get](rtl::TObject& o) { return TPropVariant(int64_t(get(As<C>(o)))); },
        [set](rtl::TObject& o, const TPropVariant& v) {
            set(As<C>(o), static_cast<int32_t>(Ordinal(v)));
        });
}
template <class C, class G, class S> TPropInfo BoolProp(const char16_t* name, G get, S set) {
    // Booleans are published as enumerations with the ordinals 0 and 1. When setting, any nonzero
    // ordinal counts as true, so 2 sets true.
    return ValueProp(
        name, tkEnumeration,
        [get](rtl::TObject& o) { return TPropVariant(int64_t(get(As<C>(o)) ? 1 : 0)); },
        [set](rtl::TObject& o, const TPropVariant& v) { set(As<C>(o), Ordinal(v) != 0); });
}
template <class C, class G, class S> TPropInfo FloatProp(const char16_t* name, G get, S set) {
    return ValueProp(
        name, tkFloat, [get](rtl::TObject& o) { return TPropVariant(double(get(As<C>(o)))); },
        [set](rtl::TObject& o, const TPropVariant& v) { set(As<C>(o), Float(v)); });
}
template <class C, class G, class S> TPropInfo TextProp(const char16_t* name, G get, S set) {
    // The getter's text is stored in the variant. Only a text variant can set the property; any
    // other throws EVariantError.
    return ValueProp(
        name, tkUString, [get](rtl::TObject& o) { return TPropVariant(get(As<C>(o))); },
        [set](rtl::TObject& o, const TPropVariant& v) { set(As<C>(o), Text(v)); });
}
template <class C> TPropInfo ImagesProp(TImageList* C::*member) {
    // The setter takes nullptr to clear the reference. A non-null object must be a TImageList, or
    // the reference dynamic_cast throws std::bad_cast.
    TPropInfo p = Info(u"Images", tkClass);
    p.GetObject = [member](rtl::TObject& o) -> rtl::TObject* { return As<C>(o).*member; };
    p.SetObject = [member](rtl::TObject& o, rtl::TObject* v) {
        As<C>(o).*member = v ? &dynamic_cast<TImageList&>(*v) : nullptr;
    };
    return p;
}
TPropInfo EventProp(const char16_t* name, TNotifyEvent TControl::*member) {
    // Method returns a reference to the event field itself, so a caller can read it or assign a
    // handler in place. Because the member belongs to TControl, it works on every control
    // subclass.
    TPropInfo p = Info(name, tkMethod);
    p.Method = [member](rtl::TObject& o) -> TNotifyEvent& { return As<TControl>(o).*member; };
    return p;
}

class Registry {
public:
    // The order of the steps matters: Add copies the parent's props as they stand at that call. A
    // parent's own list must therefore be complete before its children are added. For example,
    // TControl starts with Name and Tag only because component.props was filled before
    // Add<TControl>.
    Registry() {
        auto& component = Add<TComponent>(nullptr);
        component.props = {
            TextProp<TComponent>(
                u"Name", [](TComponent& c) { return c.Name(); },
                [](TComponent& c, const rtl::String& s) { c.SetName(s); }),
            IntProp<TComponent>(
                u"Tag", [](TComponent& c) { return c.Tag; },
                [](TComponent& c, int32_t v) { c.Tag = v; }),
        };
        // Depth 1; the thirteen properties below follow Name and Tag.
        auto& control = Add<TControl>(&component);
        control.props.insert(
            control.props.end(),
            {
                IntProp<TControl>(
                    u"Left", [](TControl& c) { return c.Left(); },
                    [](TControl& c, int32_t v) { c.SetLeft(v); }),
                IntProp<TControl>(
                    u"Top", [](TControl& c) { return c.Top(); },
                    [](TControl& c, int32_t v) { c.SetTop(v); }),
                IntProp<TControl>(
                    u"Width", [](TControl& c) { return c.Width(); },
                    [](TControl& c, int32_t v) { c.SetWidth(v); }),
                IntProp<TControl>(
                    u"Height", [](TControl& c) { return c.Height(); },
                    [](TControl& c, int32_t v) { c.SetHeight(v); }),
                TextProp<TControl>(
                    u"Caption", [](TControl& c) { return c.Caption(); },
                    [](TControl& c, const rtl::String& s) { c.SetCaption(s); }),
                IntProp<TControl>(
                    u"Color", [](TControl& c) { return static_cast<int32_t>(c.Color); },
                    [](TControl& c, int32_t v) { c.Color = static_cast<TColor>(v); }),
                BoolProp<TControl>(
                    u"Enabled", [](TControl& c) { return c.Enabled(); },
                    [](TControl& c, bool v) { c.SetEnabled(v); }),
                IntProp<TControl>(
                    u"HelpContext", [](TControl& c) { return c.HelpContext; },
                    [](TControl& c, int32_t v) { c.HelpContext = v; }),
                TextProp<TControl>(
                    u"Hint", [](TControl& c) { return c.Hint; },
                    [](TControl& c, const rtl::String& s) { c.Hint = s; }),
                BoolProp<TControl>(
                    u"ShowHint", [](TControl& c) { return c.ShowHint; },
                    [](TControl& c, bool v) { c.ShowHint = v; }),
                BoolProp<TControl>(
                    u"Visible", [](TControl& c) { return c.Visible(); },
                    [](TControl& c, bool v) { c.SetVisible(v); }),
                EventProp(u"OnClick", &TControl::OnClick),
                EventProp(u"OnDblClick", &TControl::OnDblClick),
            });
        // Images and ImageIndex are added only to TAdvGlowButton's entry, so a sibling class such
        // as TAdvSpinEdit does not publish them.
        auto& glow = Add<TAdvGlowButton>(&control);
        glow.props.push_back(ImagesProp<TAdvGlowButton>(&TAdvGlowButton::Images));
        glow.props.push_back(IntProp<TAdvGlowButton>(
            u"ImageIndex", [](TAdvGlowButton& c) { return c.ImageIndex; },
            [](TAdvGlowButton& c, int32_t v) { c.ImageIndex = v; }));
        auto& spin = Add<TAdvSpinEdit>(&control);
        spin.props.insert(spin.props.end(),
                          {
                              FloatProp<TAdvSpinEdit>(
                                  u"MinFloatValue", [](TAdvSpinEdit& c) { return c.MinFloatValue; },
                                  [](TAdvSpinEdit& c, double v) { c.MinFloatValue = v; }),
                              FloatProp<TAdvSpinEdit>(
                                  u"MaxFloatValue", [](TAdvSpinEdit& c) { return c.MaxFloatValue; },
                                  [](TAdvSpinEdit& c, double v) { c.MaxFloatValue = v; }),
                              BoolProp<TAdvSpinEdit>(
                                  u"CheckMinValue", [](TAdvSpinEdit& c) { return c.CheckMinValue; },
                                  [](TAdvSpinEdit& c, bool v) { c.CheckMinValue = v; }),
                              BoolProp<TAdvSpinEdit>(
                                  u"CheckMaxValue", [](TAdvSpinEdit& c) { return c.CheckMaxValue; },
                                  [](TAdvSpinEdit& c, bool v) { c.CheckMaxValue = v; }),
                          });
        auto& edit = Add<TCustomEdit>(&control);
        // OnChange is a member of TCustomEdit, not of TControl, so it cannot go through EventProp,
        // which takes a TControl member pointer. It is built by hand instead.
        TPropInfo onChange = Info(u"OnChange", tkMethod);
        onChange.Method = [](rtl::TObject& o) -> TNotifyEvent& {
            return As<TCustomEdit>(o).OnChange;
        };
        edit.props.push_back(std::move(onChange));
        auto& check = Add<TAdvOfficeCheckBox>(&control);
        check.props.push_back(BoolProp<TAdvOfficeCheckBox>(
            u"Checked", [](TAdvOfficeCheckBox& c) { return c.Checked; },
            [](TAdvOfficeCheckBox& c, bool v) { c.Checked = v; }));
    }

    // Scans every entry linearly. Because the comparison is a strict greater-than, an earlier
    // entry keeps a tie at equal depth. A TAdvSpinEdit matches TComponent (0), TControl (1) and
    // TAdvSpinEdit (2), and the entry at depth 2 wins. An object not derived from TComponent
    // matches nothing and yields nullptr.
    const ClassEntry* Find(const rtl::TObject& obj) const {
        const ClassEntry* best = nullptr;
        for (const auto& e : entries_)
            if (e->isA(obj) && (!best || e->depth > best->depth))
                best = e.get();
        return best;
    }

private:
    // Entries are held by unique_ptr, so the returned reference and the parent pointers stay valid
    // when entries_ grows and reallocates.
    template <class C> ClassEntry& Add(const ClassEntry* parent) {
        auto e = std::make_unique<ClassEntry>();
        e->depth = parent ? parent->depth + 1 : 0;
        // The lambda captures nothing; C is fixed by the template instantiation.
        e->isA = [](const rtl::TObject& o) { return dynamic_cast<const C*>(&o) != nullptr; };
        if (parent)
            e->props = parent->props;
        entries_.push_back(std::move(e));
        return *entries_.back();
    }
    std::vector<std::unique_ptr<ClassEntry>> entries_;
};

const Registry& TheRegistry() {
    // A function-local static is initialized once, and C++ makes that first initialization
    // thread-safe. The table is const afterwards, so the pointers handed out into it stay valid
    // until the program exits.
    static const Registry registry;
    return registry;
}

} // namespace

// The returned pointers point into the registry's entry, in the order of its list.
std::vector<const TPropInfo*> GetPropList(const rtl::TObject& obj) {
    std::vector<const TPropInfo*> list;
    if (const ClassEntry* e = TheRegistry().Find(obj))
        for (const TPropInfo& p : e->props)
            list.push_back(&p);
    return list;
}

// The first name that matches in list order wins, compared case-insensitively by SameText, so
// "WIDTH" finds "Width".
const TPropInfo* GetPropInfo(const rtl::TObject& obj, const rtl::String& name) {
    if (const ClassEntry* e = TheRegistry().Find(obj))
        for (const TPropInfo& p : e->props)
            if (rtl::SameText(p.Name, name))
                return &p;
    return nullptr;
}

} // namespace ui
