/*
 * Compares texts by locale through cached ICU collators, and ordinal by code unit. CompareLocale
 * rejects unknown flags, resolves the LCID and gets a collator from CollatorFor, which builds it
 * once per resolved LCID and flag set through MakeCollator and keeps it under g_collatorsMutex.
 * Unless SORT_STRINGSORT is set, texts holding hyphens or apostrophes are first compared as
 * LightFree copies without them, and the full texts decide only on a tie. CompareLocaleA widens
 * both 8-bit texts through Widened in the locale's code page and hands them to CompareLocale.
 */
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

// Any bit outside this set, such as 0x40000000, makes CompareLocale return kCompareFailed before
// any collator is looked up.
constexpr uint32_t kKnownFlags = NORM_IGNORECASE | NORM_IGNORENONSPACE | NORM_IGNORESYMBOLS |
                                 LINGUISTIC_IGNORECASE | LINGUISTIC_IGNOREDIACRITIC |
                                 SORT_STRINGSORT;

// Both HasLightCharacters and LightFree test against this one list, so adding a character here
// changes both which texts take the two-pass path and what is left out in the first pass.
bool WeighsLittle(char16_t c) {
    return c == 0x002D || c == 0x0027 || c == 0x2010 || c == 0x2011 || c == 0x2019;
}

// Returns null when ICU cannot create the collator or any attribute fails; status is threaded
// through every setAttribute call and checked once at the end, since an ICU call given a failed
// status does nothing.
std::unique_ptr<icu::Collator> MakeCollator(const std::string& locale, uint32_t flags) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> c(
        icu::Collator::createInstance(icu::Locale::createFromName(locale.c_str()), status));
    if (U_FAILURE(status) || !c)
        return nullptr;
    // The NORM_ and LINGUISTIC_ variants of each option are treated alike.
    const bool ignoreCase = (flags & (NORM_IGNORECASE | LINGUISTIC_IGNORECASE)) != 0;
    const bool ignoreAccents = (flags & (NORM_IGNORENONSPACE | LINGUISTIC_IGNOREDIACRITIC)) != 0;
    if (ignoreAccents) {
        // Primary strength ignores accents and case; the case level brings case back.
        c->setAttribute(UCOL_STRENGTH, UCOL_PRIMARY, status);
        if (!ignoreCase)
            c->setAttribute(UCOL_CASE_LEVEL, UCOL_ON, status);
    } else {
        // Secondary strength keeps accents but drops case, tertiary keeps both: with
        // LINGUISTIC_IGNORECASE "abc" equals "ABC" while "é" still sorts after "e".
        c->setAttribute(UCOL_STRENGTH, ignoreCase ? UCOL_SECONDARY : UCOL_TERTIARY, status);
    }
    if ((flags & NORM_IGNORESYMBOLS) != 0) {
        // Shifted handling with symbols as the top variable group makes spaces, punctuation and
        // symbols ignorable, so "a.b" equals "ab".
        c->setAttribute(UCOL_ALTERNATE_HANDLING, UCOL_SHIFTED, status);
        c->setMaxVariable(UCOL_REORDER_CODE_SYMBOL, status);
    }
    if (U_FAILURE(status))
        return nullptr;
    return c;
}

using CollatorMap = std::map<std::pair<uint32_t, uint32_t>, std::unique_ptr<icu::Collator>>;
std::mutex g_collatorsMutex;
std::unique_ptr<CollatorMap> g_collators; // created on first use, kept until unload

// Collators by locale and flags, created on first use and kept (ICU collators are safe to
// share between threads for comparing).
const icu::Collator* CollatorFor(uint32_t lcid, uint32_t flags) {
    // The lock covers both lookup and creation, so two threads asking for the same key build one
    // collator.
    std::lock_guard<std::mutex> lock(g_collatorsMutex);
    if (!g_collators)
        g_collators = std::make_unique<CollatorMap>();
    auto& cache = *g_collators;
    // The key uses the raw flags, so flag sets that give the same settings still get separate
    // collators.
    const auto key = std::make_pair(lcid, flags);
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second.get();
    const LocaleRecord* r = FindLocale(lcid);
    // An LCID missing from the locale table gives null and is not cached, so each such call looks
    // it up again.
    if (r == nullptr)
        return nullptr;
    auto c = MakeCollator(r->icuLocale, flags);
    const icu::Collator* p = c.get();
    // A collator that failed to build is not cached; the null is returned.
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

// A copy without the light characters; on the stack for words and short lines, so sorting
// allocates nothing per comparison.
class LightFree {
public:
    explicit LightFree(std::u16string_view s) {
        // The copy can only be as long as the input because characters are only dropped, so a text
        // of up to 256 units fits stack_; e.g. "co-op" becomes "coop" with size_ 4.
        char16_t* out = s.size() <= kStack ? stack_ : (heap_.resize(s.size()), heap_.data());
        for (char16_t c : s) {
            if (!WeighsLittle(c))
                out[size_++] = c;
        }
        data_ = out;
    }
    std::u16string_view view() const { return {data_, size_}; }

private:
    static constexpr size_t kStack = 256;
    char16_t stack_[kStack];
    std::u16string heap_;
    const char16_t* data_ = nullptr;
    size_t size_ = 0;
};

// An 8-bit text in UTF-16, on the stack when it is short.
class Widened {
public:
    Widened(uint32_t page, std::string_view s) {
        size_t n = 0;
        // A result that does not fit the 256 stack units makes this call fail, and the text is
        // converted again into the growing heap_ string, whose result sets ok_.
        if (CodePageToUnicode(page, s, stack_, kStack, n)) {
            view_ = {stack_, n};
            ok_ = true;
        } else {
            ok_ = CodePageToUnicode(page, s, heap_);
            view_ = heap_;
        }
    }
    bool ok() const { return ok_; }
    std::u16string_view view() const { return view_; }

private:
    static constexpr size_t kStack = 256;
    char16_t stack_[kStack];
    std::u16string heap_;
    std::u16string_view view_;
    bool ok_ = false;
};

// ok is false when ICU reports a failure; the returned sign then means nothing, and every caller
// checks ok before using it.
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
    // The neutral and default LCIDs resolve to the user default before the cache, so they share
    // collators with that LCID.
    const icu::Collator* c = CollatorFor(ResolvedLCID(lcid), flags);
    if (c == nullptr)
        return kCompareFailed;
    bool ok = true;
    // E.g. "coo" against "co-op": the first pass compares "coo" with "coop" and returns -1;
    // "co-op" against "coop" ties there, so the second comparison with the hyphen decides.
    if ((flags & SORT_STRINGSORT) == 0 && (HasLightCharacters(a) || HasLightCharacters(b))) {
        LightFree lightA(a), lightB(b);
        const int r = Collate(*c, lightA.view(), lightB.view(), ok);
        if (!ok)
            return kCompareFailed;
        if (r != 0)
            return r;
    }
    const int r = Collate(*c, a, b, ok);
    return ok ? r : kCompareFailed;
}

int CompareLocaleA(uint32_t lcid, uint32_t flags, std::string_view a, std::string_view b) {
    // Checked first so an unknown locale fails instead of CodePageOfLCID falling back to the
    // process ANSI page.
    if (FindLocale(lcid) == nullptr)
        return kCompareFailed;
    // For a locale whose record has no ANSI page this is the process ANSI page.
    const uint32_t page = CodePageOfLCID(lcid);
    const Widened wideA(page, a), wideB(page, b);
    if (!wideA.ok() || !wideB.ok())
        return kCompareFailed;
    return CompareLocale(lcid, flags, wideA.view(), wideB.view());
}

int CompareOrdinal(std::u16string_view a, std::u16string_view b) {
    // basic_string_view::compare may return any negative or positive value, so it is narrowed to
    // -1 or +1; order is by code unit, not code point.
    const int r = a.compare(b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

} // namespace intl
