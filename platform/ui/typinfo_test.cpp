/*
 * Checks GetPropList and GetPropInfo on a subclass that publishes nothing itself, and on a
 * TAdvGlowButton and a bare TObject. It covers the order of the list, case-insensitive lookup,
 * typed access through variants, and failed lookups.
 */
#include "ui/typinfo.h"

#include <gtest/gtest.h>

#include "ui/toolbar_controls.h"

namespace ui {
namespace {

// A class that publishes nothing of its own has its base class's properties.
class TMySpin : public TAdvSpinEdit {
public:
    using TAdvSpinEdit::TAdvSpinEdit;
};

TEST(PublishedProperties, InTheOrderOfTheClassListBaseFirst) {
    TMySpin spin(nullptr);
    std::vector<rtl::String> names;
    for (const TPropInfo* p : GetPropList(spin))
        names.push_back(p->Name);
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(names[0], u"Name");
    EXPECT_EQ(names[1], u"Tag");
    // TAdvSpinEdit's own four properties close the list, so MinFloatValue sits fourth from the
    // end.
    EXPECT_EQ(names[names.size() - 4], u"MinFloatValue");
    EXPECT_EQ(names.back(), u"CheckMaxValue");

    const TPropInfo* width = GetPropInfo(spin, u"WIDTH");
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width->Kind, tkInteger);
    width->SetValue(spin, int64_t{77});
    EXPECT_EQ(spin.Width(), 77);
    EXPECT_EQ(std::get<int64_t>(width->GetValue(spin)), 77);
    // A text variant given to an integer property fails in Ordinal.
    EXPECT_THROW(width->SetValue(spin, rtl::String(u"x")), EVariantError);

    const TPropInfo* enabled = GetPropInfo(spin, u"Enabled");
    EXPECT_EQ(enabled->Kind, tkEnumeration);
    // Images belongs to TAdvGlowButton's entry only, so the spin edit lacks it.
    EXPECT_EQ(GetPropInfo(spin, u"Images"), nullptr);
    EXPECT_EQ(GetPropInfo(TAdvGlowButton(nullptr), u"Images")->Kind, tkClass);
    // A bare TObject matches no registry entry.
    EXPECT_TRUE(GetPropList(rtl::TObject()).empty());
}

} // namespace
} // namespace ui
