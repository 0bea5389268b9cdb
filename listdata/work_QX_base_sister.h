// The list from which every tool's result list derives: it adds what depends on how entries
// hold their text (8-bit in a code page, or UTF-16).
#pragma once

#include <cstdint>

#include "listdata/work_QX_base_container.h"
#include "textproc/file_utils.h"

namespace work_QX_base {

class TQXSister : public TQXBaseDataClass {
public:
    TQXSister(QXBaseHolderUnit::TQXBaseHolder* APatrao, TQXBaseListObjectClass TheEntriesClass,
              Wdef::TGrid_alternatives AbaseGridKind, Wdef::TQuorvexList AlistType,
              int32_t ASignature);

    // How the entries hold their words: fc_ANSI or fc_UTF16. Every tool answers it.
    virtual file_utils::TQXFileFormat TextFormat() = 0;
};

} // namespace work_QX_base
