// The file comparer: whether two files agree in attributes, last-write time and size, and what
// share of their common length matches byte for byte, optionally forgiving differences made
// only of CR, LF and NUL bytes. By default it reports the outcome in a message box.
#pragma once

#include <cstdint>
#include <functional>

#include "rtl/strings.h"
#include "ui/controls.h"

namespace file_comparer {

using TOnCheckingFilechunkEvent = std::function<void(int32_t percent)>;

class TFileComparer : public ui::TComponent {
public:
    explicit TFileComparer(ui::TComponent* AOwner);

    bool fAttribs_match = false;
    bool fDates_match = false;
    bool fSizes_match = false;
    bool fContents_match = false;
    bool fsilent_comparison = false;
    rtl::String fFile1;
    rtl::String fFile2;
    TOnCheckingFilechunkEvent fOncheck;
    // True when the line-break-forgiving second pass ran.
    bool CRLFs_were_ignored = false;

    // The share of the common length that matches, 0 to 100; sets the four flags. 100 only
    // when no difference was found (a file that is a leading part of the other, and two empty
    // files, match); a difference gives at most the largest Single below 100. Missing files
    // give 0 with every flag false. Each file is read for the size it had when the
    // comparison began; fewer bytes than that (a read error, a file cut short) raise
    // rtl::EReadError, which passes to the caller.
    float PercentMatching(bool ignore_CRLF);
    float PercentMatching() { return PercentMatching(true); }

    bool AttributesMatch() const { return fAttribs_match; }
    bool DatesMatch() const { return fDates_match; }
    bool SizesMatch() const { return fSizes_match; }
    bool ContentsMatch() const { return fContents_match; }
};

// Registers TFileComparer on the palette page "Samples".
void Register();

} // namespace file_comparer
