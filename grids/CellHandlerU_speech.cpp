// Reading a cell aloud.
#include "foundation/Wdef_cell_text.h"
#include "grids/CellHandlerU.h"

namespace CellHandlerU {

// Speaks the text through the voice component with flag 0; an empty line or a null voice component
// does nothing.
void TQX_Base_Grid::SpeakALine(const rtl::String& line, ui::TSpVoice* aVoiceComponent) {
    if (!line.empty() && aVoiceComponent)
        aVoiceComponent->Speak(line, 0);
}

void TQX_Base_Grid::SpeakALine(int32_t C, int32_t R, ui::TSpVoice* aVoiceComponent) {
    // Without a cell manager or a current list, nothing is spoken.
    if (!fCellmanager || !fCurrentQXList)
        return;
    // A negative data row marks a column-total row rather than an entry.
    const int32_t dataRow = fCellmanager->GetRowNumber(R);
    Wdef::TGrid_data_rec d;
    if (dataRow >= 0) {
        d = fCellmanager->GetADrawgridDataRec(C, dataRow);
        fCellmanager->FormatIt(d, C, dataRow, true);
    } else {
        d = fCellmanager->GetColumnTotalDataForGrid(C, dataRow);
    }
    // The spoken text is built from the relevant affixes of the formatted record.
    SpeakALine(Wdef::RelevantAffixesOfStringData(d), aVoiceComponent);
}

} // namespace CellHandlerU
