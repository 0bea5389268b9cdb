// Locale and Windows helpers: conversion constants and the helpers for files, drives, numbers
// and the text scrambler.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/WinGenOk_characters.h"
#include "foundation/WinGenOk_files.h"
#include "foundation/WinGenOk_languages.h"
#include "foundation/WinGenOk_numbers.h"
#include "foundation/WinGenOk_scrambler.h"
#include "foundation/WinGenOk_state.h"

namespace WinGenOk {

// The UTF-8 byte-order mark.
inline constexpr std::array<uint8_t, 3> UTF8_signature{0xEF, 0xBB, 0xBF};

} // namespace WinGenOk
