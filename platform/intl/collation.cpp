#include "intl/collation.h"

#include "intl/codepages.h"
#include "intl/locales.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace intl {

namespace {

constexpr uint32_t kKnownFlags = NORM_IGNORECASE | NORM_IGNORENONSPACE | NORM_IGNORESYMBOLS |
                                 LINGUISTIC_IGNORECASE | LINGUISTIC_IGNOREDIACRITIC |
                                 SORT_STRINGSORT;

bool WeighsLittle(char16_t c) {
    return c == 0x002D || c == 0x0027 || c == 0x2010 || c == 0x2011 || c == 0x2019;
}

std::unique_ptr<icu::Collator> MakeCollator(const std::string& locale, uint32_t flags) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> c(
        icu::Collator::createInstance(icu::Locale::createFromName(locale.c_str()), status));
    if (U_FAILURE(status) || !c)
        return nullptr;
    const bool ignoreCase = (flags & (NORM_IGNORECASE | LINGUISTIC_IGNORECASE)) != 0;
    const bool ignoreAccents = (flags & (NORM_IGNORENONSPACE | LINGUISTIC_IGNOREDIACRITIC)) != 0;
    if (ignoreAccents) {
        // Primary strength ignores accents and case; the case level brings case back.
        c->setAttribute(UCOL_STRENGTH, UCOL_PRIMARY, status);
        if (!ignoreCase)
            c->setAttribute(UCOL_CASE_LEVEL, UCOL_ON, status);
    } else {
        c->setAttribute(UCOL_STRENGTH, ignoreCase ? UCOL_SECONDARY : UCOL_TERTIARY, status);
    }
    if ((flags & NORM_IGNORESYMBOLS) != 0) {
        c->setAttribute(UCOL_ALTERNATE_HANDLING, UCOL_SHIFTED, status);
        c->setMaxVariable(UCOL_REORDER_CODE_SYMBOL, status);
    }
    if (U_FAILURE(status))
        return nullptr;
    return c;
}

std::mutex g_collatorsMutex;

// Collators by locale and flags, created on first use and kept (ICU collators are safe to
// share between threads for comparing).
const icu::Collator* CollatorFor(uint32_t lcid, uint32_t flags) {
    static std::map<std::pair<uint32_t, uint32_t>, std::unique_ptr<icu::Collator>> cache;
    std::lock_guard<std::mutex> lock(g_collatorsMutex);
    const auto key = std::make_pair(lcid, flags);
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second.get();
    const LocaleRecord* r = FindLocale(lcid);
    if (r == nullptr)
        return nullptr;
    auto c = MakeCollator(r->icuLocale, flags);
    const icu::Collator* p = c.get();
    if (p != nullptr)
        cache.emplace(key, std::move(c));
    return p;
}

int Sign(UCollationResult r) {
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

bool HasLightCharacters(std::u16string_view s) {
    for (char16_t c : s) {
        if (WeighsLittle(c))
            return true;
    }
    return false;
}

void WithoutLightCharacters(std::u16string_view s, std::u16string& out) {
    out.clear();
    for (char16_t c : s) {
        if (!WeighsLittle(c))
            out.push_back(c);
    }
}

int Collate(const icu::Collator& c, std::u16string_view a, std::u16string_view b, bool& ok) {
    UErrorCode status = U_ZERO_ERROR;
    UCollationResult r = c.compare(
        reinterpret_cast<const char16_t*>(a.data()), static_cast<int32_t>(a.size()),
        reinterpret_cast<const char16_t*>(b.data()), static_cast<int32_t>(b.size()), status);
    ok = U_SUCCESS(status);
    return Sign(r);
}

} // namespace

int CompareLocale(uint32_t lcid, uint32_t flags, std::u16string_view a, std::u16string_view b) {
    if ((flags & ~kKnownFlags) != 0)
        return kCompareFailed;
    const icu::Collator* c = CollatorFor(ResolvedLCID(lcid), flags);
    if (c == nullptr)
        return kCompareFailed;
    bool ok = true;
    if ((flags & SORT_STRINGSORT) == 0 && (HasLightCharacters(a) || HasLightCharacters(b))) {
        // Reused buffers: no allocation once they have grown.
        thread_local std::u16string lightA, lightB;
        WithoutLightCharacters(a, lightA);
        WithoutLightCharacters(b, lightB);
        const int r = Collate(*c, lightA, lightB, ok);
        if (!ok)
            return kCompareFailed;
        if (r != 0)
            return r;
    }
    const int r = Collate(*c, a, b, ok);
    return ok ? r : kCompareFailed;
}

int CompareLocaleA(uint32_t lcid, uint32_t flags, std::string_view a, std::string_view b) {
    if (FindLocale(lcid) == nullptr)
        return kCompareFailed;
    const uint32_t page = CodePageOfLCID(lcid);
    thread_local std::u16string wideA, wideB;
    if (!CodePageToUnicode(page, a, wideA) || !CodePageToUnicode(page, b, wideB))
        return kCompareFailed;
    return CompareLocale(lcid, flags, wideA, wideB);
}

int CompareOrdinal(std::u16string_view a, std::u16string_view b) {
    const int r = a.compare(b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

} // namespace intl
