// A set of an unscoped enumeration whose ordinals lie in 0..255, held as a bit mask.
// Stored in n bytes as the platform stores sets: bit i of the set is bit i % 8 of byte i / 8.
// An ordinal outside 0..255 is never a member (Include and Exclude ignore it).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <vector>

namespace rtl {

template <class E> class Set {
    static_assert(std::is_enum_v<E>, "Set holds an enumeration");

public:
    static constexpr int kMaxBytes = 32;

    constexpr Set() = default;
    constexpr Set(std::initializer_list<E> members) {
        for (E e : members)
            Include(e);
    }

    constexpr void Include(E e) {
        if (InRange(e))
            words_[Ord(e) / 64] |= Bit(e);
    }
    constexpr void Exclude(E e) {
        if (InRange(e))
            words_[Ord(e) / 64] &= ~Bit(e);
    }
    constexpr bool Contains(E e) const { return InRange(e) && (words_[Ord(e) / 64] & Bit(e)) != 0; }
    constexpr bool Empty() const {
        for (uint64_t w : words_)
            if (w != 0)
                return false;
        return true;
    }

    // Union, difference, intersection.
    friend constexpr Set operator+(const Set& a, const Set& b) {
        Set r;
        for (int i = 0; i < 4; ++i)
            r.words_[i] = a.words_[i] | b.words_[i];
        return r;
    }
    friend constexpr Set operator-(const Set& a, const Set& b) {
        Set r;
        for (int i = 0; i < 4; ++i)
            r.words_[i] = a.words_[i] & ~b.words_[i];
        return r;
    }
    friend constexpr Set operator*(const Set& a, const Set& b) {
        Set r;
        for (int i = 0; i < 4; ++i)
            r.words_[i] = a.words_[i] & b.words_[i];
        return r;
    }
    friend constexpr bool operator==(const Set& a, const Set& b) = default;

    // The stored form in n bytes; members at ordinal 8n and above are not in them, and bytes
    // beyond the 32nd are zero.
    std::vector<uint8_t> ToBytes(size_t n) const {
        std::vector<uint8_t> bytes(n);
        for (size_t i = 0; i < n && i < kMaxBytes; ++i)
            bytes[i] = static_cast<uint8_t>(words_[i / 8] >> (8 * (i % 8)));
        return bytes;
    }
    // The set stored in n bytes at bytes (bytes beyond the 32nd are ignored).
    static Set FromBytes(const uint8_t* bytes, size_t n) {
        Set r;
        for (size_t i = 0; i < n && i < kMaxBytes; ++i)
            r.words_[i / 8] |= static_cast<uint64_t>(bytes[i]) << (8 * (i % 8));
        return r;
    }

private:
    static constexpr auto Ord(E e) { return static_cast<std::underlying_type_t<E>>(e); }
    static constexpr bool InRange(E e) { return Ord(e) >= 0 && Ord(e) <= 255; }
    static constexpr uint64_t Bit(E e) { return uint64_t{1} << (Ord(e) % 64); }

    std::array<uint64_t, 4> words_{};
};

} // namespace rtl
