/*
 * Checks the palette end to end: registering two classes, finding one without regard to case,
 * making an instance that lands in its owner's component list, and registering a name again, which
 * moves it to a new page without adding an entry. TearDown clears the registry, so each test
 * starts empty.
 */
#include "ui/component_registry.h"

#include <gtest/gtest.h>

#include "ui/forms.h"

namespace {

class RegistryTest : public ::testing::Test {
protected:
    void TearDown() override { ui::UnregisterAllComponents(); }
};

TEST_F(RegistryTest, RegistersFindsAndMakesByName) {
    ui::RegisterComponents(u"Samples", {ui::ComponentClassOf<ui::TButton>(u"TButton"),
                                        ui::ComponentClassOf<ui::TCheckBox>(u"TCheckBox")});
    ASSERT_EQ(ui::RegisteredComponents().size(), 2u);
    const ui::TRegisteredComponent* r = ui::FindRegisteredComponent(u"tcheckbox");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Page, u"Samples");
    ui::TForm owner(nullptr);
    // The made checkbox belongs to owner and is freed when owner leaves scope.
    ui::TComponent* made = r->Class.Create(&owner);
    EXPECT_NE(dynamic_cast<ui::TCheckBox*>(made), nullptr);
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(ui::FindRegisteredComponent(u"TLabel"), nullptr);
    // Registering a name again moves it, without a second entry.
    ui::RegisterComponents(u"Other", {ui::ComponentClassOf<ui::TButton>(u"TButton")});
    EXPECT_EQ(ui::RegisteredComponents().size(), 2u);
    EXPECT_EQ(ui::FindRegisteredComponent(u"TButton")->Page, u"Other");
    // r still points at the TCheckBox entry; its factory goes through MakeOwned, which throws
    // EInvalidOperation for a null owner.
    EXPECT_ANY_THROW(r->Class.Create(nullptr));
}

} // namespace
