#include "intl/codepages.h"

#include <unicode/normalizer2.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace intl {

namespace {

std::atomic<uint32_t> g_ansiCodePage{1252};
constexpr uint32_t kOemCodePage = 437;
// The longest piece taken (the normaliser counts in int32_t).
constexpr size_t kMaxPiece = size_t{1} << 30;
// Room kept past a piece's own length for what the converter held back from the piece before.
constexpr size_t kSlack = 32;
// The most the converter takes in one call: UTF-16 units of room or of source, and bytes of
// room for a code page's bytes.
constexpr size_t kMaxCallUnits = 0x3FFFFFFF;
constexpr size_t kMaxCallBytes = 0x7FFFFFFF;

struct PageName {
    uint32_t page;
    const char* icuName;
};

// Windows code-page numbers and the ICU converters that implement them.
constexpr PageName kPages[] = {
    {437, "ibm-437_P100-1995"},
    {720, "ibm-720_P100-1997"},
    {737, "ibm-737_P100-1997"},
    {775, "ibm-775_P100-1996"},
    {850, "ibm-850_P100-1995"},
    {852, "ibm-852_P100-1995"},
    {855, "ibm-855_P100-1995"},
    {857, "ibm-857_P100-1995"},
    {858, "ibm-858_P100-1997"},
    {860, "ibm-860_P100-1995"},
    {861, "ibm-861_P100-1995"},
    {862, "ibm-862_P100-1995"},
    {863, "ibm-863_P100-1995"},
    {864, "ibm-864_X110-1999"},
    {865, "ibm-865_P100-1995"},
    {866, "ibm-866_P100-1995"},
    {869, "ibm-869_P100-1995"},
    {874, "windows-874-2000"},
    {932, "ibm-943_P15A-2003"},
    {936, "windows-936-2000"},
    {949, "windows-949-2000"},
    {950, "windows-950-2000"},
    {1250, "ibm-5346_P100-1998"},
    {1251, "ibm-5347_P100-1998"},
    {1252, "ibm-5348_P100-1997"},
    {1253, "ibm-5349_P100-1998"},
    {1254, "ibm-5350_P100-1998"},
    {1255, "ibm-9447_P100-2002"},
    {1256, "ibm-9448_X100-2005"},
    {1257, "ibm-9449_P100-2002"},
    {1258, "ibm-5354_P100-1998"},
    {10000, "macos-0_2-10.2"},
    {20127, "US-ASCII"},
    {20866, "ibm-878_P100-1996"},
    {21866, "ibm-1168_P100-2002"},
    {28591, "ISO-8859-1"},
    {28592, "ibm-912_P100-1995"},
    {28593, "ibm-913_P100-2000"},
    {28594, "ibm-914_P100-1995"},
    {28595, "ibm-915_P100-1995"},
    {28596, "ibm-1089_P100-1995"},
    {28597, "ibm-9005_X110-2007"},
    {28598, "ibm-5012_P100-1999"},
    {28599, "ibm-920_P100-1995"},
    {28603, "ibm-921_P100-1995"},
    {28605, "ibm-923_P100-1998"},
    {65001, "UTF-8"},
};

const char* IcuNameOf(uint32_t page) {
    for (const auto& p : kPages) {
        if (p.page == page)
            return p.icuName;
    }
    return nullptr;
}

// Writes U+FFFD for bytes that are no character of the page, whatever substitute the page's
// converter names.
void ReplacementCharacter(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                          UConverterCallbackReason reason, UErrorCode* err) {
    if (reason <= UCNV_IRREGULAR) {
        static const UChar kReplacement = 0xFFFD;
        *err = U_ZERO_ERROR;
        ucnv_cbToUWriteUChars(args, &kReplacement, 1, 0, err);
    }
}

// One converter per page, opened on first use and shared under a lock (a converter keeps
// state between calls). The table is created lazily and lives until the library unloads,
// after every user of it.
class ConverterTable {
public:
    ~ConverterTable() {
        for (auto& [page, cnv] : converters_)
            ucnv_close(cnv);
    }
    UConverter* Get(uint32_t page) {
        auto it = converters_.find(page);
        if (it != converters_.end())
            return it->second;
        const char* name = IcuNameOf(page);
        if (name == nullptr)
            return nullptr;
        UErrorCode status = U_ZERO_ERROR;
        UConverter* cnv = ucnv_open(name, &status);
        if (U_FAILURE(status))
            return nullptr;
        ucnv_setToUCallBack(cnv, ReplacementCharacter, nullptr, nullptr, nullptr, &status);
        converters_.emplace(page, cnv);
        return cnv;
    }

private:
    std::unordered_map<uint32_t, UConverter*> converters_;
};

std::mutex g_convertersMutex;
std::unique_ptr<ConverterTable> g_converters;

// The page's converter, with the lock held for as long as the caller keeps the guard.
class LockedConverter {
public:
    explicit LockedConverter(uint32_t codePage) : lock_(g_convertersMutex) {
        if (!g_converters)
            g_converters = std::make_unique<ConverterTable>();
        cnv_ = g_converters->Get(ResolvedCodePage(codePage));
    }
    UConverter* get() const { return cnv_; }

private:
    std::lock_guard<std::mutex> lock_;
    UConverter* cnv_ = nullptr;
};

// Substitutes "?" for what the page cannot hold and records that it did.
void RecordingSubstitute(const void* context, UConverterFromUnicodeArgs* args,
                         const UChar* codeUnits, int32_t length, UChar32 codePoint,
                         UConverterCallbackReason reason, UErrorCode* err) {
    if (reason <= UCNV_IRREGULAR) {
        *static_cast<bool*>(const_cast<void*>(context)) = true;
        UCNV_FROM_U_CALLBACK_SUBSTITUTE(nullptr, args, codeUnits, length, codePoint, reason, err);
    }
}

size_t Piece() {
    return std::clamp<size_t>(ConversionPiece.load(std::memory_order_relaxed), 1, kMaxPiece);
}

// The room, or source, one call of the converter is given: at most the converter's own bound.
size_t CallRoom(size_t bound) {
    return std::clamp<size_t>(ConversionCallRoom.load(std::memory_order_relaxed), 1, bound);
}

// Converts bytes (not empty) to UTF-16 piece by piece, the converter keeping its state between
// pieces: into out, which grows as needed, when given, else into dest with room for capacity
// units. Each call of the converter is given at most CallRoom() units of room, and is called
// again while it fills what it was given and room is left. False when the room runs out or the
// converter fails; written: the units written.
bool ToUnicode(UConverter* cnv, std::string_view bytes, std::u16string* out, char16_t* dest,
               size_t capacity, size_t& written) {
    written = 0;
    if (ConversionFails.load(std::memory_order_relaxed))
        return false;
    ucnv_resetToUnicode(cnv);
    const char* src = bytes.data();
    const char* const end = src + bytes.size();
    const size_t piece = Piece();
    const size_t callRoom = CallRoom(kMaxCallUnits);
    for (;;) {
        const char* const pieceEnd = src + std::min(piece, static_cast<size_t>(end - src));
        const bool last = pieceEnd == end;
        UErrorCode status = U_ZERO_ERROR;
        do {
            if (out != nullptr) {
                const size_t need = written + static_cast<size_t>(pieceEnd - src) + kSlack;
                if (out->size() < need)
                    out->resize(need);
                dest = out->data();
                capacity = out->size();
            }
            UChar* t = reinterpret_cast<UChar*>(dest + written);
            UChar* const limit = t + std::min(capacity - written, callRoom);
            status = U_ZERO_ERROR;
            ucnv_toUnicode(cnv, &t, limit, &src, pieceEnd, nullptr, last, &status);
            written = static_cast<size_t>(reinterpret_cast<char16_t*>(t) - dest);
        } while (status == U_BUFFER_OVERFLOW_ERROR && (out != nullptr || written < capacity));
        if (U_FAILURE(status)) {
            ucnv_resetToUnicode(cnv);
            written = 0;
            return false;
        }
        if (last)
            return true;
    }
}

const icu::Normalizer2* Nfc() {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    return U_FAILURE(status) ? nullptr : nfc;
}

// Whether composition starts afresh at text[i]: the text before it composes the same whatever
// follows. Never inside a surrogate pair; always at the end.
bool ComposesAfresh(const icu::Normalizer2& nfc, std::u16string_view text, size_t i) {
    if (i >= text.size())
        return true;
    const char16_t c = text[i];
    if (U16_IS_TRAIL(c) && i > 0 && U16_IS_LEAD(text[i - 1]))
        return false;
    UChar32 cp = c;
    if (U16_IS_LEAD(c) && i + 1 < text.size() && U16_IS_TRAIL(text[i + 1]))
        cp = U16_GET_SUPPLEMENTARY(c, text[i + 1]);
    return nfc.hasBoundaryBefore(cp);
}

// The end of the piece of text from start that is composed next: at most piece units on, moved
// back to where composition starts afresh, or on to the next such place when the piece has
// none; so the pieces compose as the whole text would.
size_t ComposePieceEnd(const icu::Normalizer2& nfc, std::u16string_view text, size_t start,
                       size_t piece) {
    if (text.size() - start <= piece)
        return text.size();
    const size_t end = start + piece;
    for (size_t i = end; i > start; --i) {
        if (ComposesAfresh(nfc, text, i))
            return i;
    }
    size_t i = end + 1;
    while (!ComposesAfresh(nfc, text, i))
        ++i;
    return i;
}

// part composed (NFC) into composed; false when the normaliser fails.
bool Composed(const icu::Normalizer2& nfc, std::u16string_view part, std::u16string& composed) {
    composed.clear();
    if (part.size() > static_cast<size_t>(INT32_MAX))
        return false;
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString src(false, reinterpret_cast<const UChar*>(part.data()),
                                 static_cast<int32_t>(part.size()));
    const icu::UnicodeString result = nfc.normalize(src, status);
    if (U_FAILURE(status))
        return false;
    composed.assign(reinterpret_cast<const char16_t*>(result.getBuffer()),
                    static_cast<size_t>(result.length()));
    return true;
}

} // namespace

std::atomic<size_t> ConversionPiece{size_t{1} << 24};
std::atomic<size_t> ConversionCallRoom{SIZE_MAX};
std::atomic<bool> ConversionFails{false};

uint32_t AnsiCodePage() {
    return g_ansiCodePage.load(std::memory_order_relaxed);
}

bool SetAnsiCodePage(uint32_t codePage) {
    if (codePage == CP_ACP || codePage == CP_OEMCP || IcuNameOf(codePage) == nullptr)
        return false;
    g_ansiCodePage.store(codePage, std::memory_order_relaxed);
    return true;
}

uint32_t OemCodePage() {
    return kOemCodePage;
}

uint32_t ResolvedCodePage(uint32_t codePage) {
    if (codePage == CP_ACP)
        return AnsiCodePage();
    if (codePage == CP_OEMCP)
        return OemCodePage();
    return codePage;
}

bool IsCodePageSupported(uint32_t codePage) {
    return IcuNameOf(ResolvedCodePage(codePage)) != nullptr;
}

bool IsSingleByteCodePage(uint32_t codePage) {
    LockedConverter locked(codePage);
    return locked.get() != nullptr && ucnv_getMaxCharSize(locked.get()) == 1;
}

bool CodePageToUnicode(uint32_t codePage, std::string_view bytes, char16_t* dest, size_t capacity,
                       size_t& written) {
    written = 0;
    LockedConverter locked(codePage);
    if (locked.get() == nullptr)
        return false;
    return bytes.empty() || ToUnicode(locked.get(), bytes, nullptr, dest, capacity, written);
}

bool CodePageToUnicode(uint32_t codePage, std::string_view bytes, std::u16string& out) {
    out.clear();
    LockedConverter locked(codePage);
    if (locked.get() == nullptr)
        return false;
    if (bytes.empty())
        return true;
    // No page gives more UTF-16 units than bytes; out grows should one do so.
    out.reserve(bytes.size() + kSlack);
    size_t written = 0;
    if (!ToUnicode(locked.get(), bytes, &out, nullptr, 0, written)) {
        out.clear();
        return false;
    }
    out.resize(written);
    return true;
}

std::u16string CodePageToUnicode(uint32_t codePage, std::string_view bytes) {
    std::u16string out;
    CodePageToUnicode(codePage, bytes, out);
    return out;
}

bool UnicodeToCodePage(uint32_t codePage, std::u16string_view text, std::string& out,
                       bool* usedDefault, uint32_t options) {
    out.clear();
    if (usedDefault != nullptr)
        *usedDefault = false;
    LockedConverter locked(codePage);
    UConverter* cnv = locked.get();
    if (cnv == nullptr)
        return false;
    if (text.empty())
        return true;
    if (ConversionFails.load(std::memory_order_relaxed))
        return false;

    bool substituted = false;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setSubstChars(cnv, "?", 1, &status);
    UConverterFromUCallback oldAction = nullptr;
    const void* oldContext = nullptr;
    ucnv_setFromUCallBack(cnv, RecordingSubstitute, &substituted, &oldAction, &oldContext, &status);
    if (U_FAILURE(status))
        return false;
    ucnv_resetFromUnicode(cnv);

    const size_t piece = Piece();
    const size_t sourceRoom = CallRoom(kMaxCallUnits);
    const size_t targetRoom = CallRoom(kMaxCallBytes);
    const size_t maxBytes = static_cast<size_t>(ucnv_getMaxCharSize(cnv));
    const icu::Normalizer2* nfc = (options & WC_COMPOSITECHECK) != 0 ? Nfc() : nullptr;
    out.reserve(text.size() + kSlack);
    size_t written = 0;
    bool ok = (options & WC_COMPOSITECHECK) == 0 || nfc != nullptr;
    for (size_t start = 0; ok;) {
        // With WC_COMPOSITECHECK each piece is composed first, cut where composition starts
        // afresh.
        const size_t end = nfc != nullptr ? ComposePieceEnd(*nfc, text, start, piece)
                                          : start + std::min(piece, text.size() - start);
        const bool last = end == text.size();
        std::u16string composed;
        std::u16string_view part = text.substr(start, end - start);
        if (nfc != nullptr && !Composed(*nfc, part, composed)) {
            ok = false;
            break;
        }
        if (nfc != nullptr)
            part = composed;
        // A piece (a run that composes as one may be any length) is given to the converter
        // at most sourceRoom units and targetRoom bytes at a time; it is called again while
        // the piece's source is left or its output did not fit, and told to flush only on the
        // call that takes the text's last unit.
        const UChar* src = reinterpret_cast<const UChar*>(part.data());
        const UChar* const srcEnd = src + part.size();
        do {
            const UChar* const srcLimit =
                src + std::min(sourceRoom, static_cast<size_t>(srcEnd - src));
            out.resize(std::max(out.size(),
                                written + static_cast<size_t>(srcLimit - src) * maxBytes + kSlack));
            char* t = out.data() + written;
            char* const limit = t + std::min(targetRoom, out.size() - written);
            status = U_ZERO_ERROR;
            ucnv_fromUnicode(cnv, &t, limit, &src, srcLimit, nullptr, last && srcLimit == srcEnd,
                             &status);
            written = static_cast<size_t>(t - out.data());
        } while (status == U_BUFFER_OVERFLOW_ERROR || (U_SUCCESS(status) && src != srcEnd));
        ok = U_SUCCESS(status);
        if (last)
            break;
        start = end;
    }
    UErrorCode ignored = U_ZERO_ERROR;
    ucnv_setFromUCallBack(cnv, oldAction, oldContext, nullptr, nullptr, &ignored);
    if (!ok) {
        ucnv_resetFromUnicode(cnv);
        out.clear();
        return false;
    }
    out.resize(written);
    if (usedDefault != nullptr)
        *usedDefault = substituted;
    return true;
}

std::string UnicodeToCodePage(uint32_t codePage, std::u16string_view text, bool* usedDefault,
                              uint32_t options) {
    std::string out;
    UnicodeToCodePage(codePage, text, out, usedDefault, options);
    return out;
}

std::u16string Precomposed(std::u16string_view text) {
    const icu::Normalizer2* nfc = Nfc();
    if (nfc == nullptr)
        return std::u16string(text);
    std::u16string result;
    result.reserve(text.size());
    std::u16string composed;
    const size_t piece = Piece();
    for (size_t start = 0; start < text.size();) {
        const size_t end = ComposePieceEnd(*nfc, text, start, piece);
        if (!Composed(*nfc, text.substr(start, end - start), composed))
            return std::u16string(text);
        result += composed;
        start = end;
    }
    return result;
}

} // namespace intl
