/*
 * Tests that initials are taken from names as expected, and that the user name equals the login
 * name of the effective user id, with no NUL left in it.
 */
#include "foundation/registry_utils.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include "rtl/exceptions.h"

TEST(RegistryUtils, InitialsAreTheFirstTwoCapitals) {
    EXPECT_EQ(registry_utils::UpperCaseInitials(u"Steve J. Kay"), u"SJ");
    EXPECT_EQ(registry_utils::UpperCaseInitials(u"mary Ann"), u"A");
    EXPECT_EQ(registry_utils::UpperCaseInitials(u"nobody"), u"");
    EXPECT_EQ(registry_utils::UpperCaseInitials(u"\u00C9lise \u00D6"), u"\u00C9\u00D6");
}

TEST(RegistryUtils, UserNameIsTheLoginNameWithoutItsNul) {
    const passwd* pw = getpwuid(geteuid());
    // Without a password entry for this user, reading the name is expected to raise rtl::EOSError
    // instead.
    if (pw == nullptr) {
        EXPECT_THROW(registry_utils::Registry_Current_User(), rtl::EOSError);
        return;
    }
    const rtl::String name = registry_utils::Registry_Current_User();
    EXPECT_EQ(name, rtl::Utf8ToString(pw->pw_name));
    // Checks that the NUL counted in the returned size was dropped.
    EXPECT_EQ(name.find(char16_t(0)), rtl::String::npos);
    EXPECT_EQ(registry_utils::Registry_Current_User_Initials(),
              registry_utils::UpperCaseInitials(name));
}
