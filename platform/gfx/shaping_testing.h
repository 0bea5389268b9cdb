// For tests of shaped text: fontconfig configured, in a folder of the test's own, with the
// Devanagari and Thai faces the rows need (Lohit Devanagari, Garuda) beside the DejaVu faces.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "gfx/fonts.h"
#include "os/temp_folder_testing.h"

namespace qx_testing {

constexpr const char* kLohitDevanagari =
    "/usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf";
constexpr const char* kGaruda = "/usr/share/fonts/truetype/tlwg/Garuda.ttf";

class TShapingFaces {
public:
    TShapingFaces()
        : dir_("qx_shaping_"), conf_(WriteConf(dir_.Dir())), seam_(conf_, gfx::FontFolder()) {}
    // Whether the face file is installed (a row that needs it is skipped where it is not).
    static bool Installed(const char* file) { return std::filesystem::is_regular_file(file); }

private:
    static std::string WriteConf(const std::filesystem::path& dir) {
        const std::filesystem::path file = dir / "fonts.conf";
        std::ofstream out(file);
        out << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
               "<fontconfig>\n"
            << "  <dir>" << std::filesystem::path(kLohitDevanagari).parent_path().string()
            << "</dir>\n"
            << "  <dir>" << std::filesystem::path(kGaruda).parent_path().string() << "</dir>\n"
            << "  <cachedir>" << (dir / "fc-cache").string() << "</cachedir>\n</fontconfig>\n";
        return file.string();
    }
    TempFolder dir_;
    std::string conf_;
    gfx::TFontconfigSeam seam_;
};

} // namespace qx_testing
