// Checks shared by the tests of the two message-table units.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "foundation/GeneralRuntime1Const.h"

namespace message_table_testing {

struct KeyText {
    const char* key;
    const char16_t* text;
};

// A key and the conversion letters its callers format it with ("" when used unformatted).
struct KeyPlaceholders {
    const char* key;
    const char* kinds;
};

// The conversion letters of the placeholders of a format, in order ("%%" is no placeholder);
// nothing when a '%' does not start a well-formed specifier.
inline std::optional<std::string> PlaceholderKinds(std::u16string_view f) {
    std::string kinds;
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] != u'%') {
            continue;
        }
        ++i;
        if (i < f.size() && f[i] == u'%') {
            continue;
        }
        auto digits = [&] {
            if (i < f.size() && f[i] == u'*') {
                ++i;
                return;
            }
            while (i < f.size() && f[i] >= u'0' && f[i] <= u'9') {
                ++i;
            }
        };
        digits();
        if (i < f.size() && f[i] == u':') {
            ++i;
        }
        if (i < f.size() && f[i] == u'-') {
            ++i;
        }
        digits();
        if (i < f.size() && f[i] == u'.') {
            ++i;
            digits();
        }
        if (i >= f.size() || std::u16string_view(u"duxefgnmps").find(f[i]) == f.npos) {
            return std::nullopt;
        }
        kinds += static_cast<char>(f[i]);
    }
    return kinds;
}

// Every entry has a key accepted by keyOk, keys stand in ordinal order without duplicates,
// every text is non-empty and has no stray '%'.
template <class KeyOk>
void CheckEveryKeyResolves(const GeneralRuntime1Const::TMessageTable& table, KeyOk keyOk) {
    for (std::size_t i = 0; i < table.Count(); ++i) {
        std::string_view key = table.Key(i);
        SCOPED_TRACE(std::string(key));
        EXPECT_TRUE(keyOk(key));
        if (i > 0) {
            EXPECT_LT(table.Key(i - 1), key);
        }
        EXPECT_EQ(table.Find(key), i);
        EXPECT_FALSE(table.Text(i).empty());
        EXPECT_TRUE(PlaceholderKinds(table.Text(i)).has_value()) << "stray %";
    }
}

inline void CheckFixedTexts(const GeneralRuntime1Const::TMessageTable& table,
                            std::span<const KeyText> fixed) {
    for (const KeyText& e : fixed) {
        SCOPED_TRACE(e.key);
        std::optional<std::size_t> index = table.Find(e.key);
        ASSERT_TRUE(index.has_value());
        EXPECT_EQ(table.Text(*index), rtl::String(e.text));
    }
}

inline void CheckCallerPlaceholders(const GeneralRuntime1Const::TMessageTable& table,
                                    std::span<const KeyPlaceholders> callers) {
    for (const KeyPlaceholders& e : callers) {
        SCOPED_TRACE(e.key);
        std::optional<std::size_t> index = table.Find(e.key);
        ASSERT_TRUE(index.has_value());
        EXPECT_EQ(PlaceholderKinds(table.Text(*index)), std::string(e.kinds));
    }
}

} // namespace message_table_testing
