/*
 * Works on file names as plain strings, with one rule for finding an extension that insertion and
 * completion both use, and appends lines to text files either as ANSI bytes through a file stream
 * or as UTF-16 through FileOfChar.
 */
#include "textproc/my_string_functions_filenames.h"

#include <filesystem>
#include <system_error>

#include "intl/codepages.h"
#include "rtl/streams.h"
#include "textproc/FileOfChar.h"

namespace my_string_functions {

namespace {

// The index of the extension's "."; npos when the name has none.
size_t ExtensionStart(const rtl::String& name) {
    // Searching for either character at once means a "." counts only when no "/" follows it:
    // "/x.d/list" finds "/" and has no extension, while "a.b.c" finds the dot at index 3.
    const size_t dot = name.find_last_of(u"./");
    if (dot == rtl::String::npos || name[dot] != u'.') {
        return rtl::String::npos;
    }
    return dot;
}

} // namespace

void EnsureFileHasExtension(rtl::String& name, const rtl::String& ext) {
    if (ExtensionStart(name) == rtl::String::npos) {
        name += ext;
    }
}

rtl::String FilenameWithInsertion(const rtl::String& name, const rtl::String& insertion,
                                  bool beforeExtension) {
    if (!beforeExtension) {
        return name + insertion;
    }
    return InsertBeforeExtofFilename(name, insertion);
}

rtl::String InsertBeforeExtofFilename(const rtl::String& name, const rtl::String& insertion) {
    const size_t dot = ExtensionStart(name);
    if (dot == rtl::String::npos) {
        return name + insertion;
    }
    // For "a.b.c" and "!": "a.b" + "!" + ".c" gives "a.b!.c".
    return name.substr(0, dot) + insertion + name.substr(dot);
}

rtl::String AcceptableFilename(const rtl::String& s) {
    rtl::String result = s;
    for (char16_t& c : result) {
        if (InvalidFilenameChars.find(c) == std::u16string_view::npos) {
            continue;
        }
        c = c == u'>' ? u')' : c == u'<' ? u'(' : u'_';
    }
    return result;
}

rtl::String FolderNamesAsText(const rtl::TStrings& list, int32_t /*n*/) {
    rtl::String result;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const rtl::String line = list.Strings(i);
        // A trailing "/" leaves an empty last part, so "/texts/fiction/" adds nothing but its "+".
        const size_t slash = line.rfind(u'/');
        if (i > 0) {
            result.push_back(u'+');
        }
        result += slash == rtl::String::npos ? line : line.substr(slash + 1);
    }
    return result;
}

rtl::String GetTextFromFile(const rtl::String& fileName) {
    std::error_code ec;
    if (fileName.empty() ||
        !std::filesystem::is_regular_file(std::filesystem::path(rtl::StringToUtf8(fileName)), ec)) {
        return {};
    }
    rtl::TStringList list;
    list.LoadFromFile(fileName);
    return list.Text();
}

void AnsiAppendToTextFile(const rtl::String& fileName, const rtl::TStrings& lines) {
    rtl::TFileStream stream(fileName, rtl::fmOpenReadWrite | rtl::fmShareDenyNone);
    // Writing starts at the end, so the file's earlier bytes are kept.
    stream.Seek(0, rtl::soEnd);
    const uint32_t codePage = intl::AnsiCodePage();
    for (int32_t i = 0; i < lines.Count(); ++i) {
        std::string bytes = intl::UnicodeToCodePage(codePage, lines.Strings(i));
        bytes += "\r\n";
        stream.WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    }
    stream.Flush();
}

void UnicodeAppendToTextFile(const rtl::String& fileName, const rtl::TStrings& lines) {
    rtl::String text;
    for (int32_t i = 0; i < lines.Count(); ++i) {
        text += lines.Strings(i);
        text += u"\r\n";
    }
    FileOfChar::AddToFileOfChar(fileName, text);
}

} // namespace my_string_functions
