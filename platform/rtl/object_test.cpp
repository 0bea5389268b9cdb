/*
 * Checks ClassName on the base, on library types held through a base pointer, and on test-local
 * types, including a template.
 */
#include "rtl/object.h"

#include <gtest/gtest.h>

#include <memory>

#include "rtl/lists.h"
#include "rtl/streams.h"

namespace {

class TLocalThing : public rtl::TObject {};

namespace inner {
template <class T> class THolder : public rtl::TObject {};
} // namespace inner

TEST(TObjectClassName, IsTheUnqualifiedNameOfTheDynamicType) {
    std::unique_ptr<rtl::TObject> list = std::make_unique<rtl::TObjectList>();
    EXPECT_EQ(list->ClassName(), u"TObjectList");
    EXPECT_EQ(rtl::TObject().ClassName(), u"TObject");
    EXPECT_EQ(rtl::TMemoryStream().ClassName(), u"TMemoryStream");
    EXPECT_EQ(TLocalThing().ClassName(), u"TLocalThing");
    // Only the outer scopes are removed; the rtl:: inside the angle brackets stays.
    EXPECT_EQ(inner::THolder<rtl::TList>().ClassName(), u"THolder<rtl::TList>");
}

} // namespace
