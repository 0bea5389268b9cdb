// Helpers of the component tests: UTF-16 file bytes and a temporary folder of files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "os/temp_folder_testing.h"
#include "rtl/strings.h"
#include "ui/component_registry.h"

namespace components_testing {

// The byte-order mark FF FE and the units of s, little-endian.
inline std::string Utf16Bytes(const std::u16string& s) {
    std::string b = "\xFF\xFE";
    for (char16_t c : s) {
        b.push_back(static_cast<char>(c & 0xFF));
        b.push_back(static_cast<char>(c >> 8));
    }
    return b;
}

// A folder of its own made by mkdtemp under the temporary folder, its name beginning with name,
// removed with everything in it at the end.
class TTestFolder : public qx_testing::TempFolder {
public:
    explicit TTestFolder(const std::string& name) : TempFolder(name) {}
    rtl::String Path(const std::string& name) const {
        return rtl::Utf8ToString((Dir() / name).string());
    }
    // Writes the bytes to the file name in the folder; its path.
    rtl::String Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Dir() / name, std::ios::binary) << bytes;
        return Path(name);
    }
};

// Makes folder the current one until the end of the scope, then goes back to the one before
// (to the temporary folder when that one has gone meanwhile).
class TInFolder {
public:
    explicit TInFolder(const std::filesystem::path& folder)
        : before_(std::filesystem::current_path(gone_)) {
        std::filesystem::current_path(folder);
    }
    ~TInFolder() {
        std::error_code ec;
        std::filesystem::current_path(gone_ ? std::filesystem::temp_directory_path() : before_, ec);
    }
    TInFolder(const TInFolder&) = delete;
    TInFolder& operator=(const TInFolder&) = delete;

private:
    std::error_code gone_;
    std::filesystem::path before_;
};

// Expects Register to put the class named name on the "Samples" page, its entry making a T
// owned by owner; the registry is left empty.
template <class T>
void ExpectRegisteredOnSamples(void (*Register)(), const rtl::String& name, ui::TComponent* owner) {
    ui::UnregisterAllComponents();
    Register();
    const ui::TRegisteredComponent* r = ui::FindRegisteredComponent(name);
    ASSERT_NE(r, nullptr) << rtl::StringToUtf8(name);
    EXPECT_EQ(r->Page, u"Samples");
    EXPECT_NE(dynamic_cast<T*>(r->Class.Create(owner)), nullptr);
    ui::UnregisterAllComponents();
}

} // namespace components_testing
