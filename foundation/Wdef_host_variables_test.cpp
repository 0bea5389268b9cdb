#include "foundation/Wdef.h"

#include <gtest/gtest.h>

#include "rtl/dates.h"
#include "rtl/format_settings.h"

namespace {

TEST(StoredDateFormat, ReadsAStoredDateWhateverTheUserLocale) {
    // A user whose own format puts the day first and separates by dots.
    rtl::TFormatSettings user = rtl::DefaultFormatSettings();
    user.DateSeparator = u'.';
    user.ShortDateFormat = u"dd.mm.yyyy";
    user.TimeSeparator = u'.';
    rtl::TDateTime viaUser = 0;
    EXPECT_FALSE(rtl::TryStrToDateTime(u"2019/12/31 23:59:58", viaUser, user));

    Wdef::Initialize();
    const rtl::TFormatSettings& f = Wdef::Global_StringToDateTimeFormat();
    EXPECT_EQ(f.DateSeparator, u'/');
    EXPECT_EQ(f.ShortDateFormat, u"yyyy/mm/dd");
    EXPECT_EQ(f.TimeSeparator, u':');
    EXPECT_EQ(f.LongTimeFormat, u"hh:nn:ss");
    rtl::TDateTime stored = 0;
    ASSERT_TRUE(rtl::TryStrToDateTime(u"2019/12/31 23:59:58", stored, f));
    uint16_t y, mo, d, h, mi, s, ms;
    rtl::DecodeDateTime(stored, y, mo, d, h, mi, s, ms);
    EXPECT_EQ(y, 2019);
    EXPECT_EQ(mo, 12);
    EXPECT_EQ(d, 31);
    EXPECT_EQ(h, 23);
    EXPECT_EQ(mi, 59);
    EXPECT_EQ(s, 58);
    // A date written with the same format reads back to itself.
    EXPECT_EQ(rtl::FormatDateTime(u"yyyy/mm/dd hh:nn:ss", stored, f), u"2019/12/31 23:59:58");
    Wdef::Finalize();
}

TEST(DeveloperMode, NeedsTheReversedMarkAndTheFolderBetweenDelimiters) {
    // The build's settings: the mark reversed begins a developer's user name.
    const rtl::String mark = u"" QX_DEVELOPER_MARK;
    const rtl::String folder = u"" QX_DEVELOPMENT_FOLDER;
    const rtl::String reversed(mark.rbegin(), mark.rend());
    const rtl::String lowerReversed = rtl::LowerCase(reversed);
    struct Case {
        rtl::String user;
        rtl::String path;
        bool expected;
    };
    const Case cases[] = {
        {lowerReversed + u"smith", u"/home/x/" + rtl::UpperCase(folder) + u"/bin/WordList8.exe",
         true},
        {reversed, u"/a/" + folder + u"/b", true},
        {lowerReversed, u"/a/" + folder, false},                 // the folder is not enclosed
        {lowerReversed, u"/a/my_" + folder + u"/b", false},      // another folder
        {rtl::LowerCase(mark), u"/a/" + folder + u"/b", false},  // not reversed
        {reversed.substr(0, 1), u"/a/" + folder + u"/b", false}, // too short
        {u"", u"/a/" + folder + u"/b", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Wdef::DeveloperModeFor(c.user, c.path), c.expected)
            << rtl::StringToUtf8(c.user) << " " << rtl::StringToUtf8(c.path);
    }
}

} // namespace
