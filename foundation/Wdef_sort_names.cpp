#include "foundation/Wdef_sort_names.h"

#include "foundation/GeneralRuntime1Const.h"

namespace Wdef {

namespace K1 = GeneralRuntime1Const;

// clang-format off
constinit const std::array<TMessageKey, cs_byte_position + 1> sort_str_arr{
    K1::_QXL5, K1::_QXL4, K1::_QXL3, K1::_QXL2, K1::_QXL1,
    K1::_QXCentre,
    K1::_QXR1, K1::_QXR2, K1::_QXR3, K1::_QXR4, K1::_QXR5,
    K1::_QXContextWord, K1::_QXSetOrder, K1::_QXFilename, K1::_QXDate, K1::_QXTagOrder,
    K1::_QXTagDistance, K1::_QXFilePercent, K1::_QXWordNumber, K1::_QXSentenceNumber,
    K1::_QXSentencePosition, K1::_QXParagraphNumber, K1::_QXParagraphPosition,
    K1::_QXHeadingNumber, K1::_QXHeadingPosition, K1::_QXSectionNumber,
    K1::_QXSectionPosition, K1::_QXContextualFrequency, K1::_QXHighlightedCollocate,
    K1::_QXWholeConcLine, K1::_QXBytePosition};
// clang-format on

} // namespace Wdef
