// For tests of code-page conversions and their callers: a small piece size, so that a short
// text is converted in pieces, a small room for each call of the converter, and conversions
// that fail.
#pragma once

#include <cstddef>

#include "intl/codepages.h"

namespace codepages_testing {

// While it lives, texts are converted piece by piece, this many bytes or units at a time.
class PiecesOf {
public:
    explicit PiecesOf(size_t n) : old_(intl::ConversionPiece.exchange(n)) {}
    ~PiecesOf() { intl::ConversionPiece = old_; }
    PiecesOf(const PiecesOf&) = delete;
    PiecesOf& operator=(const PiecesOf&) = delete;

private:
    size_t old_;
};

// While it lives, each call of the converter is given at most n units of room (into UTF-16),
// or n units of source and n bytes of room (from UTF-16).
class CallRoomOf {
public:
    explicit CallRoomOf(size_t n) : old_(intl::ConversionCallRoom.exchange(n)) {}
    ~CallRoomOf() { intl::ConversionCallRoom = old_; }
    CallRoomOf(const CallRoomOf&) = delete;
    CallRoomOf& operator=(const CallRoomOf&) = delete;

private:
    size_t old_;
};

// While it lives, every conversion of a text that is not empty fails.
class FailingConversions {
public:
    FailingConversions() { intl::ConversionFails = true; }
    ~FailingConversions() { intl::ConversionFails = false; }
    FailingConversions(const FailingConversions&) = delete;
    FailingConversions& operator=(const FailingConversions&) = delete;
};

} // namespace codepages_testing
