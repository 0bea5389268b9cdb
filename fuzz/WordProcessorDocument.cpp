// The word-processor document reader. Bytes that begin as a zip archive are the document
// itself; any other bytes are its document part, packed here into a new archive as
// "document.xml", so that the part's reader sees every kind of text.
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "fuzz/fuzz_target.h"
#include "rtl/strings.h"
#include "textproc/my_string_functions_tags.h"
#include "zip/archive.h"

namespace fs = std::filesystem;

namespace {

bool IsZip(const uint8_t* data, size_t size) {
    return size >= 4 && data[0] == 'P' && data[1] == 'K' && data[2] == 3 && data[3] == 4;
}

} // namespace

int FuzzWordProcessorDocument(const uint8_t* data, size_t size) {
    if (IsZip(data, size)) {
        const fuzz::TFuzzFile file(data, size, ".docx");
        (void)my_string_functions::DOCXFileText(file.Name());
        return 0;
    }
    // A folder of its own beside the harness's file, removed again at the end.
    const fuzz::TFuzzFile marker(data, 0, "");
    const fs::path folder = fs::path(rtl::StringToUtf8(marker.Name())).concat(".d");
    fs::create_directory(folder);
    const fs::path part = folder / "document.xml";
    {
        std::ofstream out(part, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const rtl::String archiveName = rtl::Utf8ToString((folder / "packed.docx").string());
    {
        zip::TZipArchive archive;
        archive.Create(archiveName);
        archive.AddFiles(rtl::Utf8ToString(part.string()), zip::spNoPath);
        archive.Close();
    }
    (void)my_string_functions::DOCXFileText(archiveName);
    fs::remove_all(folder);
    return 0;
}
