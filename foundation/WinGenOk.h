// Locale and Windows helpers: conversion constants and the helpers for files, drives, numbers
// and the text scrambler.
#pragma once

#include <array>
#include <cstdint>

namespace WinGenOk {

// The UTF-8 byte-order mark.
inline constexpr std::array<uint8_t, 3> UTF8_signature{0xEF, 0xBB, 0xBF};

} // namespace WinGenOk
