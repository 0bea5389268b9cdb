// The function names of the formula language of computed columns, in code order: a formula's
// translation replaces each name by the character whose code is kFirstMathsFunctionCode plus
// its index here. Longer names come before the names they begin with (RelC before Rel, Sqrt
// before Sqr), so that each is replaced whole.
#pragma once

#include <array>
#include <cstdint>

namespace Wdef {

constexpr int32_t kFirstMathsFunctionCode = 19;

constexpr std::array<const char16_t*, 10> maths_functions = {
    u"(pi)", u"RelC", u"Sqrt", u"Exp", u"Sin", u"Cos", u"Log", u"Sqr", u"Rel", u"Abs"};

} // namespace Wdef
