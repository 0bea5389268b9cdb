#include "intl/codepages.h"

#include <unicode/normalizer2.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/unistr.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace intl {

namespace {

std::atomic<uint32_t> g_ansiCodePage{1252};
// Longest text converted in one call (ICU counts in int32_t; a UTF-8 result may be 3 times
// as long as its source).
constexpr size_t kMaxLength = 0x7FFFFFFF / 4;
constexpr uint32_t kOemCodePage = 437;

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

} // namespace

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
    UConverter* cnv = locked.get();
    if (cnv == nullptr || bytes.size() > kMaxLength || capacity > kMaxLength)
        return false;
    if (bytes.empty())
        return true;
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n =
        ucnv_toUChars(cnv, reinterpret_cast<UChar*>(dest), static_cast<int32_t>(capacity),
                      bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status) || static_cast<size_t>(n) > capacity)
        return false;
    written = static_cast<size_t>(n);
    return true;
}

bool CodePageToUnicode(uint32_t codePage, std::string_view bytes, std::u16string& out) {
    out.clear();
    LockedConverter locked(codePage);
    UConverter* cnv = locked.get();
    if (cnv == nullptr || bytes.size() > kMaxLength)
        return false;
    if (bytes.empty())
        return true;
    // No page gives more UTF-16 units than bytes, but stay safe if one does.
    out.resize(bytes.size() + 1);
    UErrorCode status = U_ZERO_ERROR;
    int32_t n =
        ucnv_toUChars(cnv, reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                      bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        status = U_ZERO_ERROR;
        out.resize(static_cast<size_t>(n) + 1);
        n = ucnv_toUChars(cnv, reinterpret_cast<UChar*>(out.data()),
                          static_cast<int32_t>(out.size()), bytes.data(),
                          static_cast<int32_t>(bytes.size()), &status);
    }
    if (U_FAILURE(status)) {
        out.clear();
        return false;
    }
    out.resize(static_cast<size_t>(n));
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
    if (cnv == nullptr || text.size() > kMaxLength)
        return false;
    std::u16string composed;
    if ((options & WC_COMPOSITECHECK) != 0) {
        composed = Precomposed(text);
        text = composed;
    }
    if (text.empty())
        return true;

    bool substituted = false;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setSubstChars(cnv, "?", 1, &status);
    UConverterFromUCallback oldAction = nullptr;
    const void* oldContext = nullptr;
    ucnv_setFromUCallBack(cnv, RecordingSubstitute, &substituted, &oldAction, &oldContext, &status);
    if (U_FAILURE(status))
        return false;

    out.resize(static_cast<size_t>(UCNV_GET_MAX_BYTES_FOR_STRING(static_cast<int32_t>(text.size()),
                                                                 ucnv_getMaxCharSize(cnv))));
    int32_t n = ucnv_fromUChars(cnv, out.data(), static_cast<int32_t>(out.size()),
                                reinterpret_cast<const UChar*>(text.data()),
                                static_cast<int32_t>(text.size()), &status);
    UErrorCode ignored = U_ZERO_ERROR;
    ucnv_setFromUCallBack(cnv, oldAction, oldContext, nullptr, nullptr, &ignored);
    if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) {
        out.clear();
        return false;
    }
    out.resize(static_cast<size_t>(n));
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
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status))
        return std::u16string(text);
    icu::UnicodeString src(false, text.data(), static_cast<int32_t>(text.size()));
    icu::UnicodeString result = nfc->normalize(src, status);
    if (U_FAILURE(status))
        return std::u16string(text);
    return std::u16string(result.getBuffer(), static_cast<size_t>(result.length()));
}

} // namespace intl
