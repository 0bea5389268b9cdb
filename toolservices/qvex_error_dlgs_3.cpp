/*
 * Shows a fixed set of tool dialogs. Each public function picks its row from kRows by its TRowId,
 * builds the message text, and passes both, with the owning form, to
 * qvex_error_dlgs_2::ShowToolDialog. Texts with arguments go through Fmt, which formats with the
 * user's default format settings. Messages with several parts are joined with carriage returns.
 * Six functions turn the dialog's result into a bool (nonzero is true); IncludeThisFilename and
 * SentenceInfoIsWrong return the integer as it is, BeAwareNetworkIsSlow drops it, and
 * SavedOKOpenNow builds on SavedOKViewNow.
 */
#include "toolservices/qvex_error_dlgs_3.h"

#include <iterator>

#include "foundation/GeneralRuntime1Const.h"
#include "foundation/GeneralRuntime2Const.h"
#include "foundation/WinGenOk_state.h"
#include "os/files.h"
#include "os/programs.h"
#include "rtl/format.h"
#include "toolservices/qvex_error_dlgs_2.h"

namespace qvex_error_dlgs_3 {

using namespace GeneralRuntime1Const;
using namespace GeneralRuntime2Const;
using namespace ui;
using qvex_error_dlgs_2::ShowToolDialog;
using qvex_error_dlgs_2::TToolDialogRow;
using enum qvex_error_dlgs_2::TAnswerRule;

namespace {

rtl::String Fmt(const rtl::String& format, rtl::TVarRecs args) {
    return rtl::Format(format, args, WinGenOk::UserDefaultFormatSettings());
}

// Each enumerator's value is its position in kRows, so the two must list the dialogs in the same
// order. The static_assert below checks only the count of rows (9), not that the order matches.
enum TRowId : size_t {
    r_ToSeeConcgramDetailsGetWordsIntoListbox,
    r_ClustersContainingStopListWordsExcluded,
    r_IgnorePunctuationInWordClusters,
    r_IncludeThisFilename,
    r_SentenceInfoIsWrong,
    r_BeAwareNetworkIsSlow,
    r_ReferenceTextTooShort,
    r_SavedOKOpenIndexNow,
    r_SavedOKViewNow,
};

// clang-format off
constexpr TToolDialogRow kRows[] = {
    // ToSeeConcgramDetailsGetWordsIntoListbox
    {nullptr, mtInformation, {mbOK, mbHelp}, true, mbOK, 5210, 0, false, 0, ar_ok},
    // ClustersContainingStopListWordsExcluded
    {nullptr, mtConfirmation, {mbYes, mbNo, mbHelp}, true, mbOK, 5310, 0, false, 0, ar_yes},
    // IgnorePunctuationInWordClusters
    {nullptr, mtConfirmation, {mbYes, mbNo, mbHelp}, true, mbOK, 2180, 0, false, 0, ar_yes},
    // IncludeThisFilename
    {nullptr, mtConfirmation, {mbYes, mbNo, mbCancel}, true, mbOK, 0, 0, false, 0, ar_modal},
    // SentenceInfoIsWrong
    {nullptr, mtInformation, {mbOK, mbHelp}, true, mbOK, 1860, 0, false, 0, ar_modal},
    // BeAwareNetworkIsSlow
    {&_QXNetwork, mtInformation, {mbOK, mbHelp}, false, mbOK, 1750, 0, true, 0, ar_none},
    // ReferenceTextTooShort
    {nullptr, mtError, {mbOK, mbHelp}, true, mbOK, 0, 0, false, 0, ar_ok},
    // SavedOKOpenIndexNow
    {nullptr, mtConfirmation, {mbYes, mbNo}, true, mbOK, 0, 0, false, 0, ar_yes},
    // SavedOKViewNow
    {nullptr, mtConfirmation, {mbYes, mbNo}, true, mbOK, 0, 0, false, 0, ar_yes},
};
// clang-format on
static_assert(std::size(kRows) == 9);

} // namespace

bool ToSeeConcgramDetailsGetWordsIntoListbox(ui::TForm* Form) {
    return ShowToolDialog(kRows[r_ToSeeConcgramDetailsGetWordsIntoListbox], Form,
                          _QXToSeeConcgramDetailsGetWordsIntoListbox()) != 0;
}

bool ClustersContainingStopListWordsExcluded(ui::TForm* Form) {
    return ShowToolDialog(
               kRows[r_ClustersContainingStopListWordsExcluded], Form,
               Fmt(_QXXContainingYWillBEExcludedQ(), {_QXClusters(), _QXStopListWords()})) != 0;
}

bool IgnorePunctuationInWordClusters(ui::TForm* Form) {
    return ShowToolDialog(kRows[r_IgnorePunctuationInWordClusters], Form,
                          Fmt(_QXIgnorePunctuationInXQ(), {_QXClusters()})) != 0;
}

int32_t IncludeThisFilename(ui::TForm* Form, const rtl::String& FileName) {
    return ShowToolDialog(kRows[r_IncludeThisFilename], Form, Fmt(_QXIncludeXQ(), {FileName}));
}

int32_t SentenceInfoIsWrong(ui::TForm* Form, const rtl::String& Marker1,
                            const rtl::String& Marker2) {
    // The no-sentences text and the formatted marker line are joined by a carriage return, and the
    // dialog's integer result is returned unchanged.
    return ShowToolDialog(kRows[r_SentenceInfoIsWrong], Form,
                          _QXNoSentencesFound() + u'\r' +
                              Fmt(_QXSentenceMarkersNotFound(), {Marker1, Marker2}));
}

void BeAwareNetworkIsSlow(ui::TForm* Form) {
    ShowToolDialog(kRows[r_BeAwareNetworkIsSlow], Form, _QXBeAwareNetworkIsSlow());
}

bool ReferenceTextTooShort(ui::TForm* Form, const rtl::String& Names) {
    return ShowToolDialog(kRows[r_ReferenceTextTooShort], Form,
                          Fmt(_QXREferenceTextTooShortOrProblematic(), {Names})) != 0;
}

bool SavedOKOpenIndexNow(ui::TForm* Form, const rtl::String& Name, const rtl::String& Extra) {
    // The message has four parts, each separated by a carriage return: Name, Extra, the saved text
    // and the open-index question. Any nonzero result gives true.
    return ShowToolDialog(kRows[r_SavedOKOpenIndexNow], Form,
                          Name + u'\r' + Extra + u'\r' + _QXSavedOK() + u'\r' +
                              _QXOpenIndexNow()) != 0;
}

bool SavedOKViewNow(ui::TForm* Form, const rtl::String& Name, const rtl::String& Extra) {
    // Unlike SavedOKOpenIndexNow, Name and Extra are joined with no separator, so Extra follows
    // Name directly: "a.txt" and " (2 MB)" give "a.txt (2 MB)".
    return ShowToolDialog(kRows[r_SavedOKViewNow], Form,
                          Name + Extra + u'\r' + _QXSavedOK() + u'\r' + _QXViewFileNow()) != 0;
}

void SavedOKOpenNow(ui::TForm* Form, const rtl::String& FullName, const rtl::String& Extra) {
    // Because of the short-circuit, the openable check and the opening run only after the dialog
    // returns nonzero. The dialog shows just the file name, while the full path is used for
    // checking and opening.
    if (SavedOKViewNow(Form, os::ExtractFileName(FullName), Extra) &&
        os::IsOpenableDocument(FullName))
        os::OpenDocument(FullName);
}

} // namespace qvex_error_dlgs_3
