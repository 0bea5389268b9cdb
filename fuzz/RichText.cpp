// The rich edit's file load over any bytes (rich text when they start "{\rtf", plain text
// otherwise, which may raise rtl::EEncodingError), then the round trip of its rich text: what was
// loaded saves and loads back as the same text with the same attributes (colours as the file gives
// them: a system colour as its value) and numbering, and that saves to bytes that load and save
// again unchanged. Then the source-text viewer's save over what was loaded: its copy loads the
// control's rich text, gets two lines at the top and is saved to a file, which reads back as those
// lines above the text.
#include <cstdint>
#include <filesystem>

#include "components/RicheditSourceTextU.h"
#include "fuzz/fuzz_target.h"
#include "gfx/colors.h"
#include "rtl/streams.h"
#include "ui/richedit.h"

namespace {

void Load(ui::TRichEdit& re, rtl::TStream& s) {
    s.SetPosition(0);
    re.Lines().LoadFromStream(s);
}

std::vector<uint8_t> Saved(const ui::TRichEdit& re) {
    rtl::TBytesStream s;
    re.Lines().SaveToStream(s);
    return s.Bytes();
}

// The attributes as a rich-text file holds them.
ui::TRichCharAttributes AsStored(ui::TRichCharAttributes a) {
    a.Color = gfx::ColorToRGB(a.Color) & 0xFFFFFF;
    if (a.BackColor != gfx::clNone)
        a.BackColor = gfx::ColorToRGB(a.BackColor) & 0xFFFFFF;
    return a;
}

void CheckSameDocument(const ui::TRichEdit& a, const ui::TRichEdit& b) {
    if (a.Text() != b.Text())
        fuzz::Fail("the saved rich text reads back as another text");
    for (int32_t p = 0; p < a.TextLength(); ++p)
        if (!(AsStored(a.AttributesAt(p)) == AsStored(b.AttributesAt(p))))
            fuzz::Fail("the saved rich text reads back with other attributes");
    // A last paragraph without characters has no paragraph mark in the file.
    for (int32_t line = 0; a.LineStart(line) < a.TextLength(); ++line)
        if (a.LineNumbering(line) != b.LineNumbering(line))
            fuzz::Fail("the saved rich text reads back with other numbering");
}

} // namespace

int FuzzRichText(const uint8_t* data, size_t size) {
    std::unique_ptr<rtl::TMemoryStream> input = fuzz::MemoryStreamOf(data, size);
    ui::TRichEdit re(nullptr);
    try {
        Load(re, *input);
    } catch (const rtl::EEncodingError&) {
        // Plain text that its byte-order mark's encoding cannot read: the string list's answer.
        return 0;
    }

    rtl::TBytesStream first(Saved(re));
    ui::TRichEdit back(nullptr);
    Load(back, first);
    CheckSameDocument(re, back);
    const std::vector<uint8_t> second = Saved(back);
    rtl::TBytesStream secondStream(second);
    ui::TRichEdit again(nullptr);
    Load(again, secondStream);
    if (Saved(again) != second)
        fuzz::Fail("the rich text read back saves other bytes");

    RicheditSourceTextU::TSourceTextRichEdit viewer(nullptr);
    Load(viewer, first);
    const rtl::String name = fuzz::TempFolder() + u"viewer.rtf";
    viewer.SaveAsRTF(name, u"inserted", u"details");
    ui::TRichEdit saved(nullptr);
    saved.Lines().LoadFromFile(name);
    std::filesystem::remove(std::filesystem::path(name));
    if (saved.Text() != u"inserted\r\ndetails\r\n" + re.Text())
        fuzz::Fail("the viewer's saved rich text is not its lines above the text");
    return 0;
}
