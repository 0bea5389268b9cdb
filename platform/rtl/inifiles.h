// The platform's in-memory INI file: every section held in memory, written back on request.
//
// Behaviour callers rely on:
// - Loading: a byte-order mark decides the encoding (UTF-8, UTF-16LE, UTF-16BE); without one,
//   well-formed UTF-8 holding a byte above 127 is read as UTF-8 and anything else as ANSI. Lines
//   end at CR, LF or CR LF and are trimmed; empty lines and lines starting with ";" are dropped,
//   and so are the lines before the first section. A line is a section header when it starts
//   with "[" and its first "]" is its last character (so "[v0]=a]" is a value line); the name is
//   the trimmed text between. In a value line the texts around the first "=" are trimmed; a
//   line without "=" is kept as it stands. A section that appears twice is one section. A
//   missing file gives empty settings; any other failure to open, read or parse it raises and
//   changes nothing (content, encoding and name stay as they were), so that a later UpdateFile
//   cannot replace a file that is there.
// - Section and key names are compared without regard to letter case.
// - GetStrings gives, per section, "[name]", its lines and an empty line.
// - UpdateFile writes GetStrings in Encoding (ANSI when none) to a temporary file beside the
//   file and renames it over the old one, so a failed write leaves the old file as it was; a
//   failure raises the stream's error (EFCreateError for the file).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "rtl/dates.h"
#include "rtl/encoding.h"
#include "rtl/object.h"
#include "rtl/stringlist.h"
#include "rtl/strings.h"

namespace rtl {

class TMemIniFile : public TObject {
public:
    // Loads the file when it exists (an empty file object when nothing is at the name); any
    // other failure to open it raises EFOpenError.
    explicit TMemIniFile(const String& fileName);
    TMemIniFile(const TMemIniFile&) = delete;
    TMemIniFile& operator=(const TMemIniFile&) = delete;

    const String& FileName() const { return fileName_; }
    // The encoding UpdateFile writes in: the one the file was read in, null (ANSI) when the
    // file was missing. A non-standard encoding must outlive the object.
    const TEncoding* Encoding() const { return encoding_; }
    void SetEncoding(const TEncoding* encoding) { encoding_ = encoding; }

    bool SectionExists(const String& section) const;
    bool ValueExists(const String& section, const String& ident) const;

    // The value of ident in section, defaultValue when there is no such key.
    String ReadString(const String& section, const String& ident, const String& defaultValue) const;
    // Replaces the key's value (adding the section and key when missing).
    void WriteString(const String& section, const String& ident, const String& value);
    // Decimal or hexadecimal ("$", "0x"); the default for a missing key or another text.
    int32_t ReadInteger(const String& section, const String& ident, int32_t defaultValue) const;
    void WriteInteger(const String& section, const String& ident, int32_t value);
    int64_t ReadInt64(const String& section, const String& ident, int64_t defaultValue) const;
    void WriteInt64(const String& section, const String& ident, int64_t value);
    // An integer text other than 0 is true; written as "1" or "0".
    bool ReadBool(const String& section, const String& ident, bool defaultValue) const;
    void WriteBool(const String& section, const String& ident, bool value);
    // A number in the default format settings; the default for a missing key or another text.
    double ReadFloat(const String& section, const String& ident, double defaultValue) const;
    void WriteFloat(const String& section, const String& ident, double value);
    // A date-time as DateTimeToStr writes it; the default for a missing key or another text.
    TDateTime ReadDateTime(const String& section, const String& ident,
                           TDateTime defaultValue) const;
    void WriteDateTime(const String& section, const String& ident, TDateTime value);

    // The section's key names / its "key=value" lines / every section name, replacing what
    // strings held.
    void ReadSection(const String& section, TStrings& strings) const;
    void ReadSectionValues(const String& section, TStrings& strings) const;
    void ReadSections(TStrings& strings) const;
    void EraseSection(const String& section);
    void DeleteKey(const String& section, const String& ident);

    // The whole content as lines (see the header comment) / replaced by the lines parsed as a
    // file's lines are (a failure raises and keeps the content).
    void GetStrings(TStrings& list) const;
    void SetStrings(const TStrings& list);
    void Clear();
    // A new file name; with reload the content and encoding are read from it (the content
    // emptied and the encoding kept when it is missing; any other failure to open, read or
    // parse it raises, EFOpenError for the open, and keeps the content, encoding and old name).
    void Rename(const String& fileName, bool reload);

    // Writes the content to the file (see the header comment).
    virtual void UpdateFile();

protected:
    // Writes lines in encoding (ANSI when null, its preamble first) to a temporary file beside
    // FileName and renames it over FileName; the temporary file is removed on failure.
    void SaveLinesReplacing(const TStrings& lines, const TEncoding* encoding) const;

private:
    // A section's name and then its lines ("key=value", or a line without "="), each preceded
    // by its length (see the source), in one buffer: a section takes one allocation.
    struct Section {
        String data;
    };
    // A slot of the section index: the folded hash of a section's name and the section's
    // place in sections_ plus one; 0 marks a free slot.
    struct Slot {
        uint32_t hash = 0;
        uint32_t section = 0;
    };

    // The sections in file order and their index; a default Content is empty and ready for use
    // (its index is made with the first section). A load parses into content of its own and
    // swaps it in only when the parse succeeded.
    struct Content {
        std::vector<Section> sections;
        // Open addressing with linear probing over a power-of-two number of slots, at most
        // half of them used; names are compared only when the hashes match.
        std::vector<Slot> slots;

        // No sections, with room made for count of them and their index (up to a bound; past
        // it the two grow as they are filled).
        void Reset(size_t count);
        // The place in sections of the section named name, npos when none.
        size_t Find(std::u16string_view name, uint32_t hash) const;
        // Appends a section of that name (with data holding it unless pending) and indexes it.
        size_t Add(std::u16string_view name, uint32_t hash, bool pending = false);
        // An index of room for count sections, with nothing in it.
        void ResetIndex(size_t count);
        void Index(uint32_t hash, size_t section);
        // Takes section out of the index and renumbers the sections after it.
        void Unindex(size_t section);
    };

    // Reads the file at fileName into the content and encoding; when nothing is there (or the
    // name is empty) the content is emptied and the encoding kept. Changes nothing when it
    // raises.
    void LoadFromFile(const String& fileName);
    void ParseLines(const TStrings& lines);
    // The content being read, the section being read and its entries not yet stored in it (a
    // new section's name first), kept apart so that a new section's buffer is allocated once,
    // at its size.
    struct Parsing {
        Content content;
        size_t current = String::npos;
        String pending;
    };
    // Takes one line of the file: a header makes its section current, a value line joins the
    // current section (and is dropped before the first).
    static void ParseLine(std::u16string_view line, Parsing& parsing);
    // Moves the pending entries into the current section.
    static void StorePending(Parsing& parsing);

    static std::u16string_view NameOf(const Section& section);
    // The place in the content of the section named name, npos when none.
    size_t FindSection(std::u16string_view name) const;
    // Where the entry of the line whose name is ident starts in the section's data (npos when
    // none), and that line.
    static size_t FindLine(const Section& section, std::u16string_view ident,
                           std::u16string_view& line);

    // The letter case SameText ignores (ASCII) is ignored by the hash.
    static uint32_t FoldedHash(std::u16string_view name);

    String fileName_;
    const TEncoding* encoding_ = nullptr;
    Content content_;
};

// Test hook: when set, called each time the parse of a file's text or of lines takes a section
// header, so that a test can make a load fail part-way by raising from it. Null by default.
extern void (*IniFileParseHook)();

} // namespace rtl
