// The fixed filters of the open and save dialogs.
#pragma once

#include <string_view>

namespace GeneralRuntimeFilters {

// A filter: the text shown and the ";"-separated masks.
struct TFileTypesRec {
    std::u16string_view display_str;
    std::u16string_view mask_str;
};

inline constexpr TFileTypesRec TXT_FileTypes{u"Plain text files", u"*.txt"};
inline constexpr TFileTypesRec All_FileTypes{u"All files", u"*.*"};
inline constexpr TFileTypesRec Batch_Filetypes{u"Batch files", u"*.zip"};
inline constexpr TFileTypesRec Aligner_Filetypes{u"Aligner files", u"*.ali;*.vwr;*.txt"};
inline constexpr TFileTypesRec Chargrams_Filetypes{u"Chargrams files", u"*.cgr"};
inline constexpr TFileTypesRec Concord_Filetypes{u"Concord files", u"*.cnc"};
inline constexpr TFileTypesRec Keywords_Filetypes{u"KeyWords files", u"*.kws;*.kdb"};
inline constexpr TFileTypesRec RTF_Filetypes{u"Rich text files", u"*.rtf"};
inline constexpr TFileTypesRec XML_Filetypes{u"XML files", u"*.xml"};
inline constexpr TFileTypesRec WebText_Filetypes{u"Internet text files", u"*.htm;*.html;*.xml"};
inline constexpr TFileTypesRec WordList_Filetypes{u"WordList files", u"*.lst;*.tokens;*.mut"};
inline constexpr TFileTypesRec QXConcgram_Filetypes{u"QXConcgram files", u"*.base_index"};

} // namespace GeneralRuntimeFilters
