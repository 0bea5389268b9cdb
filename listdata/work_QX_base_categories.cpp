#include "listdata/work_QX_base_categories.h"

#include "foundation/my_kpSmall.h"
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

Wdef::TMarkedF5Item TQXBaseDataClass::GetMarcacao(int32_t i) const {
    return Get(i)->IsMarked();
}

void TQXBaseDataClass::SetMarcacao(int32_t index, Wdef::TMarkedF5Item Value) {
    if (index < 0 || index >= Count())
        return;
    ListModified.Include(Wdef::mod_edited);
    TQXBaseListObject* e = Get(index);
    const bool was_marked = e->IsMarked() != Wdef::marcado_clear;
    e->SetMarked(Value);
    // Counted on the change only: marking a marked entry again or clearing a clear one must
    // not move the count away from the number of marked entries.
    const bool is_marked = Value != Wdef::marcado_clear;
    if (is_marked && !was_marked)
        ++MarcacoesExistentes;
    else if (!is_marked && was_marked)
        --MarcacoesExistentes;
}

void TQXBaseDataClass::ClearMarcacao() {
    for (int32_t i = 0; i < Count(); ++i) {
        TQXBaseListObject* e = Get(i);
        if (e->PrivateObjExists())
            e->SetMarked(Wdef::marcado_clear);
        my_kpSmall::MyYieldProcess();
    }
    MarcacoesExistentes = 0;
}

std::unique_ptr<Useful_Classes_base::T1LongintList>
TQXBaseDataClass::ComputedListOfMarkedRows() const {
    auto l = std::make_unique<Useful_Classes_base::T1LongintList>();
    for (int32_t i = 0; i < Count(); ++i) {
        const Wdef::TMarkedF5Item m = Get(i)->IsMarked();
        if (m == Wdef::marcado_subordinate)
            l->AddOne(i);
        else if (m == Wdef::marcado_boss)
            l->InsertOne(0, i);
    }
    return l;
}

} // namespace work_QX_base
