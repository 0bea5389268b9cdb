/*
 * Gives each TObject its class name at run time: ClassName demangles the typeid name of the
 * dynamic type, and Unqualified strips its leading scopes while keeping template arguments whole.
 */
#include "rtl/object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace rtl {

namespace {

// Drops the namespace and enclosing-class qualifiers that stand outside template arguments.
std::string Unqualified(const std::string& name) {
    // Nesting inside <> and () is counted, and only a :: at depth 0 moves start, so
    // rtl::inner::THolder<rtl::TList> yields THolder<rtl::TList>.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<' || c == '(')
            ++depth;
        else if (c == '>' || c == ')')
            --depth;
        else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':')
            start = i + 2;
    }
    return name.substr(start);
}

} // namespace

String TObject::ClassName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    // When demangling fails, the mangled name is used as it stands.
    const std::string full = (status == 0 && demangled) ? demangled.get() : mangled;
    return Utf8ToString(Unqualified(full));
}

} // namespace rtl
