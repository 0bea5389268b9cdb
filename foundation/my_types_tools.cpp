/*
 * Maps each tool to its display name, builds program file names and paths from that name, and
 * forms the suite's caption and download addresses from kSuiteVersion. GetShortToolFilename is
 * derived from Tool_Name, and GetFullToolFilename and SetCurrentTool are derived from
 * GetShortToolFilename, so a changed name changes all three results. SetCurrentTool writes
 * my_types_mini::current_tool_var.
 */
#include "foundation/my_types_tools.h"

#include "os/files.h"
#include "rtl/format.h"

namespace my_types {

using namespace my_types_mini;

rtl::String Tool_Name(tool_type t) {
    switch (t) {
    case tt_wordlist:
        return u"WordList";
    case tt_concord:
        return u"Concord";
    case tt_keywords:
        return u"KeyWords";
    case tt_Chargrams:
        return u"CharGrams";
    case tt_QXconcgram:
        return u"QXConcGram";
    case tt_viewer_aligner:
        return u"Aligner";
    case tt_minimal_pairs:
        return u"Minimal Pairs";
    case tt_file_utilities:
        return u"File Utilities";
    case tt_character_profiler:
        return u"Character Profiler";
    case tt_language_chooser:
        return u"Language Chooser";
    case tt_API_tool:
        // The API tool's name carries the version, "QX8 General API DLL", which
        // GetShortToolFilename turns into "QX8_General_API_DLL8.dll".
        return rtl::Format(u"QX%d General API DLL", {kSuiteVersion});
    case tt_file_viewer:
        return u"File Viewer";
    case tt_corpus_checker:
        return u"Corpus Checker";
    case tt_version_checker:
        return u"Quorvex version check";
    case tt_text_converter:
        return u"Text Converter";
    case tt_shell:
        return u"Quorvex";
    default:
        // tt_unused_6 and tt_no_tool_at_all land here and get an empty name.
        return {};
    }
}

rtl::String GetShortToolFilename(tool_type t) {
    rtl::String name = Tool_Name(t);
    if (name.empty()) {
        return name;
    }
    for (char16_t& c : name) {
        if (c == u' ') {
            c = u'_';
        }
    }
    // For "Minimal Pairs" the steps give "Minimal_Pairs", then "8", then ".exe".
    name += rtl::Format(u"%d", {kSuiteVersion});
    name += t == tt_API_tool ? u".dll" : u".exe";
    return name;
}

rtl::String GetFullToolFilename(tool_type t) {
    return os::ExtractFilePath(os::ProgramFileName()) + GetShortToolFilename(t);
}

void SetCurrentTool(const rtl::String& fileName) {
    // Tools are scanned in enum order and the first match wins; tools with empty names are
    // skipped, so an empty fileName ends with tt_no_tool_at_all.
    for (int t = tt_wordlist; t <= tt_no_tool_at_all; ++t) {
        const rtl::String candidate = GetShortToolFilename(static_cast<tool_type>(t));
        if (!candidate.empty() && rtl::SameText(candidate, fileName)) {
            current_tool_var = static_cast<tool_type>(t);
            return;
        }
    }
    current_tool_var = tt_no_tool_at_all;
}

} // namespace my_types

namespace my_types {

rtl::String QuorvexControllerCaption() {
    // "%4.1f" pads 8 to " 8.0", four characters, and that padding supplies the blank after
    // "Tools".
    return u"Quorvex Tools" + rtl::Format(u"%4.1f", {static_cast<double>(kSuiteVersion)});
}

rtl::String QXCurrentDownloadFolder() {
    return rtl::Format(rtl::String(kMakerSite) + u"downloads/version%d/", {kSuiteVersion});
}

rtl::String QuorvexHelpURL() {
    return QXCurrentDownloadFolder() + u"HTML/";
}

rtl::String QXVerifiqueINF() {
    return QXCurrentDownloadFolder() + rtl::Format(u"QXUpdate%d.inf", {kSuiteVersion});
}

double CardinalToDouble(uint32_t x) {
    return static_cast<double>(x);
}

float IntToSingle(int32_t x) {
    return static_cast<float>(x);
}

} // namespace my_types
