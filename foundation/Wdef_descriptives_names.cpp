#include "foundation/Wdef_descriptives_names.h"

#include "foundation/GeneralRuntime1Const.h"

namespace Wdef {

namespace K1 = GeneralRuntime1Const;

// clang-format off
constinit const std::array<TMessageKey, kBaseDescriptivesCount> TBaseDescriptivesStrings{
    K1::_QXTotal, K1::_QXMax, K1::_QXMin, K1::_QXMean, K1::_QXSd,
    K1::_QXSegmentN, K1::_QXSegmentN, K1::_QXSegmentN, K1::_QXSegmentN, K1::_QXSegmentN,
    K1::_QXSegmentN, K1::_QXSegmentN, K1::_QXSegmentN, K1::_QXSegmentN, K1::_QXSegmentN,
    K1::_QXSegmentN, K1::_QXSegmentN
};
// clang-format on

} // namespace Wdef
