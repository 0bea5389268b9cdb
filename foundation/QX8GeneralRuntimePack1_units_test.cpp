#include "foundation/QX8GeneralRuntimePack1_units.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <system_error>

#include "foundation/GeneralRuntime1Const.h"
#include "foundation/Wdef.h"
#include "foundation/WinGenOk.h"
#include "foundation/bare_assemb3.h"
#include "foundation/locale_utilities.h"
#include "foundation/logging_utilities.h"
#include "foundation/my_Unicodenew.h"
#include "foundation/my_kpSmall.h"
#include "os/temp_folder_testing.h"
#include "textproc/My_TMSStyleBase.h"
#include "textproc/colour_utils.h"
#include "textproc/zip_utils.h"

namespace {

// The library started at load; further explicit starts and clean-ups only count, so calling
// them in pairs leaves every unit as it was.
TEST(Pack1UnitTable, ExplicitStartAndCleanUpPairsAreHarmless) {
    QX8GeneralRuntimePack1_units::Initialize();
    QX8GeneralRuntimePack1_units::Initialize();
    QX8GeneralRuntimePack1_units::Finalize();
    QX8GeneralRuntimePack1_units::Finalize();
}

TEST(Pack1UnitTable, EveryUnitIsNamedOnceWithBothRoutines) {
    std::set<std::string> names;
    for (const rtl::UnitEntry& u : QX8GeneralRuntimePack1_units::Units()) {
        ASSERT_NE(u.name, nullptr);
        EXPECT_TRUE(names.insert(u.name).second) << u.name;
        EXPECT_NE(u.initialize, nullptr) << u.name;
        EXPECT_NE(u.finalize, nullptr) << u.name;
    }
}

// The child process's own folder: the child runs the test afresh and makes its own, so it
// removes that before it ends, however it ends.
std::filesystem::path child_folder;

void RemoveChildFolder() {
    std::error_code ec;
    std::filesystem::remove_all(child_folder, ec);
}

// Inside the child process a failed check reports itself and ends the child with code 1.
void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::fflush(stderr);
        RemoveChildFolder();
        std::_Exit(1);
    }
}
#define CHECK(cond) Check((cond), #cond)

std::string FileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The log's text as 8-bit characters (the log is UTF-16LE; its markers are ASCII).
std::string LogText(const std::filesystem::path& p) {
    const std::string bytes = FileBytes(p);
    std::string text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        text += bytes[i];
    }
    return text;
}

bool LoadWorkDone() {
    return !GeneralRuntime1Const::my_temp_path.empty() &&
           GeneralRuntime1Const::my_temp_path.back() == u'/' &&
           Wdef::Global_StringToDateTimeFormat().ShortDateFormat == u"yyyy/mm/dd" &&
           Wdef::Global_StringToDateTimeFormat().LongTimeFormat == u"hh:nn:ss" &&
           !WinGenOk::Work_Area.IsEmpty() &&
           My_TMSStyleBase::Global_TMSStyle == My_TMSStyleBase::kDefaultTMSStyle &&
           !colour_utils::MyColourArray.empty() &&
           my_Unicodenew::MyGetTextExtentExPointW != nullptr &&
           locale_utilities::GetLocaleDataProc != nullptr &&
           bare_assemb3::HandleSentenceEndProc != nullptr &&
           bare_assemb3::HandleSectionEndProc != nullptr;
}

void CustomYield() {}

// The whole life of the library in one process: what load set, the run-once rule, the last
// clean-up with and without logging, and a start-up after it.
void LifeOfTheLibrary(const std::filesystem::path& folder) {
    child_folder = folder;
    // Right after load, before any explicit call.
    CHECK(LoadWorkDone());

    // A second start-up changes nothing, not even values changed since.
    GeneralRuntime1Const::my_temp_path = u"/changed/";
    My_TMSStyleBase::Global_TMSStyle = static_cast<My_TMSStyleBase::TTMSStyle>(3);
    QX8GeneralRuntimePack1_units::Initialize();
    CHECK(GeneralRuntime1Const::my_temp_path == u"/changed/");
    CHECK(My_TMSStyleBase::Global_TMSStyle == 3);
    QX8GeneralRuntimePack1_units::Finalize();
    CHECK(!colour_utils::MyColourArray.empty()); // still one start-up left to undo

    // The last clean-up, logging on.
    const std::filesystem::path log = folder / "unload.log";
    logging_utilities::SetLogFilename(rtl::Utf8ToString(log.string()));
    logging_utilities::global_keeping_log = true;
    my_kpSmall::Global_YieldProcessProc = &CustomYield;
    zip_utils::global_current_zip_ext_slash = u".qx/";
    Wdef::Global_FailureMessage = u"failed";
    QX8GeneralRuntimePack1_units::Finalize();
    const std::string text = LogText(log);
    const size_t unicode = text.find("quit myUnicodeNew, ");
    const size_t wdef = text.find("quit wdef, ");
    const size_t wingenok = text.find("quit wingenok, ");
    const size_t kpSmall = text.find("quit myKpSmall");
    CHECK(unicode != std::string::npos);
    CHECK(unicode < wdef && wdef != std::string::npos);
    CHECK(wdef < wingenok && wingenok != std::string::npos);
    CHECK(wingenok < kpSmall && kpSmall != std::string::npos);
    CHECK(GeneralRuntime1Const::my_temp_path.empty());
    CHECK(colour_utils::MyColourArray.empty());
    CHECK(my_Unicodenew::MyGetTextExtentExPointW == nullptr);
    CHECK(my_kpSmall::Global_YieldProcessProc == nullptr);
    CHECK(zip_utils::global_current_zip_ext_slash.empty());
    CHECK(Wdef::Global_FailureMessage.empty());
    CHECK(Wdef::Global_StringToDateTimeFormat().ShortDateFormat ==
          rtl::DefaultFormatSettings().ShortDateFormat);
    CHECK(logging_utilities::GetLogFilename().empty());

    // A new start-up sets everything again.
    QX8GeneralRuntimePack1_units::Initialize();
    CHECK(LoadWorkDone());

    // The last clean-up with logging off writes nothing.
    const std::string before = FileBytes(log);
    logging_utilities::SetLogFilename(rtl::Utf8ToString(log.string()));
    logging_utilities::global_keeping_log = false;
    QX8GeneralRuntimePack1_units::Finalize();
    CHECK(FileBytes(log) == before);
    CHECK(colour_utils::MyColourArray.empty());

    RemoveChildFolder();
    std::fputs("library life ok\n", stderr);
    std::exit(0);
}

TEST(Pack1UnitTableDeathTest, LoadRunsOnceAndTheLastUnloadCleansUpInOrder) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const qx_testing::TempFolder folder("qx_units_");
    EXPECT_EXIT(LifeOfTheLibrary(folder.Dir()), ::testing::ExitedWithCode(0), "library life ok");
}

} // namespace
