// More canned dialogs of the host tools, built as those of qvex_error_dlgs_2 (same rows, same
// answers), and SavedOKOpenNow, which offers to open a file just saved.
#pragma once

#include <cstdint>

#include "rtl/strings.h"
#include "ui/forms.h"

namespace qvex_error_dlgs_3 {

bool ToSeeConcgramDetailsGetWordsIntoListbox(ui::TForm* Form);
bool ClustersContainingStopListWordsExcluded(ui::TForm* Form);
bool IgnorePunctuationInWordClusters(ui::TForm* Form);
int32_t IncludeThisFilename(ui::TForm* Form, const rtl::String& FileName);
int32_t SentenceInfoIsWrong(ui::TForm* Form, const rtl::String& Marker1,
                            const rtl::String& Marker2);
void BeAwareNetworkIsSlow(ui::TForm* Form);
bool ReferenceTextTooShort(ui::TForm* Form, const rtl::String& Names);
bool SavedOKOpenIndexNow(ui::TForm* Form, const rtl::String& Name, const rtl::String& Extra);
bool SavedOKViewNow(ui::TForm* Form, const rtl::String& Name, const rtl::String& Extra);
// Asks SavedOKViewNow with FullName's name part and Extra; on Yes, opens FullName with the
// desktop's handler, only when it is an existing file that is no program or script. A failure
// to open is ignored.
void SavedOKOpenNow(ui::TForm* Form, const rtl::String& FullName, const rtl::String& Extra);

} // namespace qvex_error_dlgs_3
