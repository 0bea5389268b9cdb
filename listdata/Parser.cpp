#include "listdata/Parser.h"

#include <span>

#include "rtl/bytes.h"
#include "rtl/encoding.h"
#include "rtl/exceptions.h"
#include "textproc/my_FileStreamU.h"

namespace Parser {

namespace {

rtl::AnsiString ToAnsi(const rtl::String& s) {
    const rtl::TBytes b = rtl::TEncoding::ANSI()->GetBytes(s);
    return rtl::AnsiString(b.begin(), b.end());
}

rtl::String FromAnsi(const rtl::AnsiString& a) {
    return rtl::TEncoding::ANSI()->GetString(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(a.data()), a.size()));
}

void ReadStrings(rtl::TStream& Stream, int32_t n, rtl::TStringList& into) {
    for (int32_t i = 0; i < n; ++i)
        into.Add(FromAnsi(my_FileStreamU::ReadShortString(Stream)));
}

} // namespace

TParseFormulaHandler::TParseFormulaHandler()
    : fOriginal_Strings(std::make_unique<rtl::TStringList>()),
      fTranslated_Strings(std::make_unique<rtl::TStringList>()) {}

bool TParseFormulaHandler::SaveToStream(rtl::TStream& Stream) {
    const int32_t n = fTranslated_Strings->Count();
    if (n == 0 || n != fOriginal_Strings->Count()) {
        rtl::WriteInt32(Stream, 0);
        return false;
    }
    rtl::WriteInt32(Stream, n);
    for (int32_t i = 0; i < n; ++i)
        my_FileStreamU::WriteShortString(Stream, ToAnsi(fTranslated_Strings->Get(i)));
    for (int32_t i = 0; i < n; ++i)
        my_FileStreamU::WriteShortString(Stream, ToAnsi(fOriginal_Strings->Get(i)));
    return true;
}

bool TParseFormulaHandler::ReadFromStream(rtl::TStream& Stream) {
    const int32_t n = rtl::ReadInt32(Stream);
    // Each formula takes at least its two length bytes.
    if (n > 0 && 2 * static_cast<int64_t>(n) > Stream.Size() - Stream.Position())
        throw rtl::EReadError(u"Stream read error");
    auto translated = std::make_unique<rtl::TStringList>();
    auto original = std::make_unique<rtl::TStringList>();
    ReadStrings(Stream, n, *translated);
    ReadStrings(Stream, n, *original);
    fTranslated_Strings = std::move(translated);
    fOriginal_Strings = std::move(original);
    NewStringAdded = false;
    return true;
}

} // namespace Parser
