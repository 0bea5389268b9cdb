/*
 * Tests TryToSetOnClickOrChange on one form that holds every kind of control the walk treats
 * specially. These are skipped ones (a label, an unnamed edit, and a glow button with an edit
 * inside), container-only ones (a group box, pager, page and panel), and ordinary ones with and
 * without existing handlers. The test then repeats the walk, first with the same handler and then
 * with another, to check how IsInstalledHandler decides what goes into the list.
 */
#include "toolservices/recursive_utils.h"

#include <gtest/gtest.h>

#include "ui/edits.h"
#include "ui/toolbar_controls.h"

namespace {

template <class C> C* Make(ui::TForm& form, ui::TWinControl* parent, const char16_t* name) {
    C* c = new C(&form); // owned by the form
    c->SetName(name);
    c->SetParent(parent);
    return c;
}

TEST(TryToSetOnClickOrChange, WalksTheControlsAndKeepsTheirHandlers) {
    ui::TForm form(nullptr);
    int ours = 0;
    int theirs = 0;
    const ui::TNotifyEvent handler = [&](rtl::TObject*) { ++ours; };

    auto* edit = Make<ui::TEdit>(form, &form, u"edit");
    edit->Hint = u"type here";
    auto* button = Make<ui::TButton>(form, &form, u"button");
    button->OnClick = [&](rtl::TObject*) { ++theirs; };
    auto* label = Make<ui::TLabel>(form, &form, u"label");
    auto* unnamed = Make<ui::TEdit>(form, &form, u"");
    auto* glow = Make<ui::TAdvGlowButton>(form, &form, u"glow");
    auto* insideGlow = Make<ui::TEdit>(form, glow, u"insideGlow");
    auto* group = Make<ui::TAdvGroupBox>(form, &form, u"group");
    auto* inGroup = Make<ui::TEdit>(form, group, u"inGroup");
    auto* radio = Make<ui::TAdvOfficeRadioGroup>(form, &form, u"radio");
    auto* pager = Make<ui::TAdvOfficePager>(form, &form, u"pager");
    auto* page = Make<ui::TAdvOfficePage>(form, pager, u"page");
    auto* panel = Make<ui::TAdvPanel>(form, page, u"panel");
    auto* check = Make<ui::TCheckBox>(form, panel, u"check");
    check->OnClick = [&](rtl::TObject*) { ++theirs; };

    rtl::TStringList list;
    list.Add(u"stale");
    recursive_utils::TryToSetOnClickOrChange(&form, &form, &list, handler);

    // The stale entry is gone because the list is cleared first; only button and check had
    // handlers of their own.
    EXPECT_EQ(list.Count(), 2);
    EXPECT_GE(list.IndexOf(u"button"), 0);
    EXPECT_GE(list.IndexOf(u"check"), 0);

    ASSERT_TRUE(edit->OnChange);
    EXPECT_FALSE(edit->OnClick) << "OnChange first";
    EXPECT_TRUE(recursive_utils::IsInstalledHandler(edit->OnChange, handler));
    EXPECT_TRUE(edit->ShowHint) << "it has a hint text";
    edit->OnChange(edit);
    EXPECT_EQ(ours, 1) << "installed as given";
    button->OnClick(button);
    EXPECT_EQ(theirs, 1) << "the existing handler stays";
    EXPECT_FALSE(label->OnClick);
    EXPECT_FALSE(unnamed->OnChange);
    EXPECT_FALSE(glow->OnClick);
    EXPECT_FALSE(insideGlow->OnChange) << "skipped with the glow button";
    EXPECT_FALSE(group->OnClick);
    EXPECT_TRUE(inGroup->OnChange);
    // The radio group is not treated as a group box, so it gets the handler, here in OnClick.
    EXPECT_TRUE(recursive_utils::IsInstalledHandler(radio->OnClick, handler));
    EXPECT_FALSE(pager->OnClick);
    EXPECT_FALSE(page->OnClick);
    EXPECT_FALSE(panel->OnClick);
    EXPECT_FALSE(recursive_utils::IsInstalledHandler(check->OnClick, handler));

    // Again with the same handler: the controls it set are recognised, the others listed once.
    recursive_utils::TryToSetOnClickOrChange(&form, &form, &list, handler);
    // The events of edit, inGroup and radio were installed from handler and are recognised, so
    // again only button and check are listed.
    EXPECT_EQ(list.Count(), 2);
    // With another handler, every control that has one is listed.
    const ui::TNotifyEvent other = [](rtl::TObject*) {};
    EXPECT_FALSE(recursive_utils::IsInstalledHandler(edit->OnChange, other));
    recursive_utils::TryToSetOnClickOrChange(&form, &form, &list, other);
    // Against other, the three events installed from handler count as foreign and join button and
    // check: 2 + 3 = 5.
    EXPECT_EQ(list.Count(), 5); // button, check, edit, inGroup, radio
}

} // namespace
