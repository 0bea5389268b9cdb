/*
 * Compares two files and gives, as a percent, how far into them they agree. A block pass over
 * their common length finds the first differing byte; when asked, a second pass reads both files
 * byte by byte, skips NUL, LF and CR bytes, and compares what is left. Each call first sets the
 * attribute, date, size and contents flags, which callers read afterwards. It shows a message box
 * unless the comparison is silent.
 */
#include "components/file_comparer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "components/FileStuffConst.h"
#include "foundation/my_kpSmall.h"
#include "os/files.h"
#include "rtl/exceptions.h"
#include "rtl/numbers.h"
#include "rtl/streams.h"
#include "ui/component_registry.h"
#include "ui/forms.h"

namespace file_comparer {

namespace {

constexpr int32_t kBlock = 102400;
// The largest Single below 100: what a comparison that found a difference may give at most.
const float kBelowHundred = std::nextafter(100.0f, 0.0f);

float Share(int64_t part, int64_t whole) {
    // Example: a difference at byte 50 of 200 gives 25. One at the last byte gives 100, which the
    // min lowers, so only a match reports 100.
    const double pc = static_cast<double>(part) * 100.0 / static_cast<double>(whole);
    return std::min(static_cast<float>(pc), kBelowHundred);
}

// Reads the first size bytes of a file byte by byte through a block buffer. A read that
// brings fewer bytes than are left of size (a read error, or a file cut short) raises
// EReadError, so that an unreadable part is never taken for the end of the file.
class TByteReader {
public:
    TByteReader(const rtl::String& name, int64_t size)
        : stream_(name, rtl::fmOpenRead | rtl::fmShareDenyNone), buffer_(kBlock), left_(size) {}
    // The next byte, or -1 after size bytes.
    int Next() {
        // Refills only when the block is used up. The last refill asks only for what is left of
        // size, so a 250,000-byte size reads 102,400, 102,400 and 45,200.
        if (at_ == filled_) {
            if (left_ <= 0)
                return -1;
            const auto want = static_cast<int32_t>(std::min<int64_t>(kBlock, left_));
            stream_.ReadBuffer(buffer_.data(), want);
            filled_ = want;
            at_ = 0;
            left_ -= filled_;
        }
        ++position_;
        return buffer_[static_cast<size_t>(at_++)];
    }
    // The bytes read so far.
    int64_t Position() const { return position_; }

private:
    rtl::TFileStream stream_;
    std::vector<uint8_t> buffer_;
    int64_t left_;
    int32_t at_ = 0;
    int32_t filled_ = 0;
    int64_t position_ = 0;
};

// The bytes the CRLF pass skips on both sides: NUL, LF and CR.
bool Forgiven(int b) {
    return b == 0 || b == 10 || b == 13;
}

} // namespace

TFileComparer::TFileComparer(ui::TComponent* AOwner) : ui::TComponent(AOwner) {}

float TFileComparer::PercentMatching(bool ignore_CRLF) {
    fAttribs_match = fDates_match = fSizes_match = fContents_match = false;
    CRLFs_were_ignored = false;
    // A missing file gives 0, with every flag left false.
    if (!os::FileExists(fFile1) || !os::FileExists(fFile2))
        return 0;
    fAttribs_match = os::FileGetAttr(fFile1) == os::FileGetAttr(fFile2);
    rtl::TDateTime d1 = 0, d2 = 0;
    fDates_match = os::FileAge(fFile1, d1) && os::FileAge(fFile2, d2) && d1 == d2;
    const int64_t size1 = os::FileSizeOf(fFile1), size2 = os::FileSizeOf(fFile2);
    fSizes_match = size1 == size2;
    // Contents are compared only over the shorter length, so a longer file's trailing bytes do not
    // lower the result; only fSizes_match shows them.
    const int64_t m = std::min(size1, size2);

    float result = 100;
    bool differs = false;
    {
        rtl::TFileStream f1(fFile1, rtl::fmOpenRead | rtl::fmShareDenyNone);
        rtl::TFileStream f2(fFile2, rtl::fmOpenRead | rtl::fmShareDenyNone);
        std::vector<uint8_t> b1(kBlock), b2(kBlock);
        int64_t done = 0;
        for (int64_t block = 0; done < m; ++block) {
            my_kpSmall::MyYieldProcess();
            // Gives the share of the second file that earlier blocks cover: at block 2 of a
            // 1,024,000-byte file it is 20.
            if (fOncheck && size2 > 0)
                fOncheck(static_cast<int32_t>(rtl::Round(static_cast<double>(block) * kBlock *
                                                         100.0 / static_cast<double>(size2))));
            const int32_t want = static_cast<int32_t>(std::min<int64_t>(kBlock, m - done));
            f1.ReadBuffer(b1.data(), want);
            f2.ReadBuffer(b2.data(), want);
            if (std::memcmp(b1.data(), b2.data(), static_cast<size_t>(want)) != 0) {
                // memcmp found a difference, so this scan stops within want bytes.
                int32_t k = 0;
                while (b1[static_cast<size_t>(k)] == b2[static_cast<size_t>(k)])
                    ++k;
                differs = true;
                // Counts the bytes up to and including the first differing one.
                result = Share(done + k + 1, m);
                break;
            }
            done += want;
        }
    }
    // Starts over from byte 0 and reads each file over its full size, not m.
    if (differs && ignore_CRLF) {
        CRLFs_were_ignored = true;
        TByteReader r1(fFile1, size1), r2(fFile2, size2);
        differs = false;
        result = 100;
        for (;;) {
            int a = r1.Next();
            while (a >= 0 && Forgiven(a))
                a = r1.Next();
            int b = r2.Next();
            while (b >= 0 && Forgiven(b))
                b = r2.Next();
            // Once either file runs out, whatever is left in the other goes unchecked and the
            // files count as matching.
            if (a < 0 || b < 0)
                break;
            if (a != b) {
                differs = true;
                // The position includes skipped bytes of the first file, so it can pass m; Share
                // still keeps the result below 100.
                result = Share(r1.Position(), m);
                break;
            }
        }
    }
    fContents_match = !differs;
    if (!fsilent_comparison) {
        if (fContents_match)
            ui::MessageBox(0, fFile1 + FileStuffConst::_QXMatches() + fFile2,
                           FileStuffConst::_QXComparison(), ui::MB_OK | ui::MB_ICONINFORMATION);
        else
            ui::MessageBox(0, fFile1 + FileStuffConst::_QXDoesnTMatch() + fFile2,
                           FileStuffConst::_QXComparison(), ui::MB_OK | ui::MB_ICONWARNING);
    }
    return result;
}

// Puts TFileComparer on the Samples palette page.
void Register() {
    ui::RegisterComponents(u"Samples", {ui::ComponentClassOf<TFileComparer>(u"TFileComparer")});
}

} // namespace file_comparer
