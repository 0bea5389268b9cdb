#include "listdata/work_QX_base_categories.h"

#include "rtl/numbers.h"

namespace work_QX_base {

using basic_types::TStringTrueColumnAndColourRec;

TStringTrueColumnAndColourRec TQXBaseDataClass::GetACategoryAndColour(int32_t index,
                                                                      int32_t true_column) const {
    return Get(index)->GetCategory(true_column);
}

int32_t TQXBaseDataClass::GetACategoryColour(int32_t index, int32_t true_column) const {
    return GetACategoryAndColour(index, true_column).background_colour;
}

rtl::String TQXBaseDataClass::GetACategoryString(int32_t index, int32_t true_column) const {
    return GetACategoryAndColour(index, true_column).s;
}

rtl::String TQXBaseDataClass::CategoryWithColourAsString(int32_t index, int32_t true_column) const {
    const TStringTrueColumnAndColourRec r = GetACategoryAndColour(index, true_column);
    return r.s + rtl::IntToStr(r.background_colour);
}

void TQXBaseDataClass::SetACategoryAndColour(int32_t index,
                                             const TStringTrueColumnAndColourRec& Value) {
    ListModified.Include(Wdef::mod_computation);
    Get(index)->SetCategory(Value);
}

} // namespace work_QX_base
