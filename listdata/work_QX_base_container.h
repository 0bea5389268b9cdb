// The base of every result list: it keeps the entries and owns the list's column headings and
// its other parts, and defines the virtual operations through which the grid and the tools
// reach the data.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/Wdef.h"
#include "listdata/headingsU.h"
#include "listdata/work_QX_base_entries.h"
#include "rtl/object.h"
#include "textproc/QXBaseHolderUnit.h"

namespace work_QX_base {

class TQXBaseDataClass : public rtl::TObject {
public:
    TQXBaseDataClass(QXBaseHolderUnit::TQXBaseHolder* APatrao,
                     TQXBaseListObjectClass TheEntriesClass, Wdef::TGrid_alternatives AbaseGridKind,
                     Wdef::TQuorvexList AlistType, int32_t ASignature);
    ~TQXBaseDataClass() override;

    int32_t fcodepage = 0;           // code page of entries held as 8-bit text
    int32_t MarcacoesExistentes = 0; // number of marked entries

    Wdef::TQuorvexList ListType() const { return fList_type; }
    headingsU::TGridHeaderList* GridHeadings() const { return fGridHeadings.get(); }

    // The numbers of cell (ACol, aRow).
    virtual Wdef::TNumberDisplayAndSinglesRec NumericalData(int32_t ACol, int32_t aRow);

protected:
    std::unique_ptr<headingsU::TGridHeaderList> fGridHeadings;
    Wdef::TQuorvexList fList_type = Wdef::lt_none_in_use;
};

} // namespace work_QX_base
