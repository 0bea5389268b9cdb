// Rich-text files of TRichEdit: the writer and a reader of what it writes (enough of the
// format for round trips; unknown control words are skipped).
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "gfx/colors.h"
#include "os/files.h"
#include "rtl/exceptions.h"
#include "rtl/streams.h"
#include "ui/richedit.h"

namespace ui {

namespace {

// A paragraph break is stored as one CR code unit in the text; the writer turns each one into
// \par, and the reader turns each \par back into one.
constexpr char16_t kBreak = u'\r';

// Collects the distinct RGB values the runs use, in order of first use, so they can be written as
// the colour table after the body has been built.
struct TColourTable {
    std::vector<TColor> colours; // RGB values; index + 1 is the \cf number
    // Returns 0 for clNone and clDefault, so no \cf or \highlight is written. Otherwise it returns
    // the 1-based position of the colour's RGB value, appending the value when it is new. Example:
    // black, then red, then yellow give 1, 2 and 3, and black again gives 1.
    int32_t IndexOf(TColor c) {
        if (c == gfx::clNone || c == gfx::clDefault)
            return 0;
        // System colour values are turned into RGB first, so two TColor values with the same RGB
        // share one table entry.
        TColor rgb = gfx::ColorToRGB(c) & 0xFFFFFF;
        auto it = std::find(colours.begin(), colours.end(), rgb);
        if (it == colours.end()) {
            colours.push_back(rgb);
            return static_cast<int32_t>(colours.size());
        }
        return static_cast<int32_t>(it - colours.begin()) + 1;
    }
};

void AppendEscaped(std::string& out, char16_t c) {
    if (c == u'\\' || c == u'{' || c == u'}') {
        out.push_back('\\');
        out.push_back(static_cast<char>(c));
    } else if (c == u'\t') {
        out += "\\tab ";
    } else if (c >= 32 && c <= 126) {
        out.push_back(static_cast<char>(c));
    } else {
        out += "\\u" + std::to_string(static_cast<int16_t>(c)) + "?";
    }
}

// Groups nested deeper than this share the state of the deepest stored one: they are counted,
// so that their closing braces still match, but not stored, which bounds the reader's memory.
// Formatting set in them lasts until the deepest stored group closes; a destination started in
// them ends with its own group (see LoadRichText).
constexpr size_t kMaxGroupDepth = 256; // below the document's own level

// What a group of the body sets.
struct TReadState {
    // An index into the file's own font table, not into the control's face list; faceIndexOf maps
    // it.
    int32_t font = 0;
    // Half points, as \fs gives them: 24 is 12 points, the same value \plain restores.
    int32_t halfPoints = 24;
    // An index into the colour table as read; 0 is the auto colour.
    int32_t colour = 0;
    int32_t highlight = 0;
    gfx::TFontStyles style;
    bool skip = false; // a destination whose text is not the document's
    int32_t table = 0; // 1: font table, 2: colour table
};

} // namespace

// The body is built first, while the faces and colours it uses are being numbered; the header with
// both tables is put in front of it afterwards. Each run covers the text from its key in runs_ to
// the next key, or to TextLength() for the last run, so a run with no characters writes nothing.
std::string TRichEdit::RichTextBytes() const {
    // Faces: DefAttributes' first, then each in order of first use.
    std::vector<rtl::String> faces{def_.Name};
    // A linear search: a face's position is its \f number, and DefAttributes' face always sits at
    // 0, which \deff0 names as the default.
    auto faceIndex = [&](const rtl::String& name) {
        auto it = std::find(faces.begin(), faces.end(), name);
        if (it != faces.end())
            return static_cast<int32_t>(it - faces.begin());
        faces.push_back(name);
        return static_cast<int32_t>(faces.size()) - 1;
    };
    TColourTable colours;
    std::string body;
    int32_t para = 0;
    bool paraOpen = false;
    // Every paragraph opens with \pard. A bulleted one adds the visible bullet as a \pntext group,
    // which this reader skips, and a \*\pn group whose \pnlvlblt the reader turns back into
    // nsBullet.
    auto openPara = [&]() {
        body += "\\pard";
        if (LineNumbering(para) == nsBullet)
            body += "{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}\\fi-360\\li360";
        paraOpen = true;
    };
    for (auto it = runs_.begin(); it != runs_.end(); ++it) {
        const int32_t from = it->first;
        const int32_t to = std::next(it) == runs_.end() ? TextLength() : std::next(it)->first;
        const TRichCharAttributes a = FromRun(it->second);
        // The character formatting is written before the first character of a run and again after
        // each break inside it, so every paragraph states its own formatting after its \pard.
        bool runHeader = false;
        for (int32_t p = from; p < to; ++p) {
            if (!paraOpen)
                openPara();
            if (!runHeader) {
                // \plain resets everything first, so only the attributes that are set need to
                // follow. \fs is in half points, so size 12 writes \fs24.
                body += "\\plain\\f" + std::to_string(faceIndex(a.Name)) + "\\fs" +
                        std::to_string(a.Size * 2);
                int32_t cf = colours.IndexOf(a.Color);
                if (cf > 0)
                    body += "\\cf" + std::to_string(cf);
                int32_t hl = colours.IndexOf(a.BackColor);
                if (hl > 0)
                    body += "\\highlight" + std::to_string(hl);
                if (a.Style.Contains(gfx::fsBold))
                    body += "\\b";
                if (a.Style.Contains(gfx::fsItalic))
                    body += "\\i";
                if (a.Style.Contains(gfx::fsUnderline))
                    body += "\\ul";
                if (a.Style.Contains(gfx::fsStrikeOut))
                    body += "\\strike";
                // The space ends the last control word, so that following text such as "Hi" is not
                // read as part of the word; the reader drops that one space.
                body += ' ';
                runHeader = true;
            }
            char16_t c = text_[static_cast<size_t>(p)];
            if (c == kBreak) {
                // The CR LF after \par is only for readability, because the reader ignores raw CR
                // and LF.
                body += "\\par\r\n";
                ++para;
                paraOpen = false;
                runHeader = false;
            } else {
                AppendEscaped(body, c);
            }
        }
    }
    std::string out = "{\\rtf1\\ansi\\deff0\\uc1{\\fonttbl";
    for (size_t i = 0; i < faces.size(); ++i) {
        // Face names are escaped the same way as the text, so braces, backslashes and non-ASCII
        // names survive.
        out += "{\\f" + std::to_string(i) + "\\fnil ";
        for (char16_t c : faces[i])
            AppendEscaped(out, c);
        out += ";}";
    }
    // The empty first entry is the auto colour, which is why TColourTable numbers its colours from
    // 1.
    out += "}\r\n{\\colortbl ;";
    // TColor keeps red in the low byte, then green, then blue.
    for (TColor c : colours.colours)
        out += "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) +
               "\\blue" + std::to_string((c >> 16) & 0xFF) + ";";
    out += "}\r\n" + body + "}\r\n";
    return out;
}

// Reads the bytes as groups, control words and text while keeping a stack of group states.
// Characters reach emit, which sends them to the font table, to the colour table, or to the new
// text, starting a new run whenever the attributes change.
void TRichEdit::LoadRichText(const std::string& bytes) {
    // One pass: text, runs and paragraph numbering are built here and put in place whole, so
    // the load takes time in proportion to the bytes.
    std::vector<rtl::String> faces;
    std::vector<int32_t> faceOf; // the control's face of each table font; -1: not looked up
    std::vector<TColor> colours; // entry 0 is the auto colour
    // The first entry stands for the state outside every group and is never popped, so stray
    // closing braces leave it in place.
    std::vector<TReadState> stack{TReadState{}};
    size_t unstored = 0; // open groups past kMaxGroupDepth
    // The unstored depth at which a destination began in an unstored group (0: none): its text
    // is dropped, and the state it sets is not kept, until the depth falls below that.
    size_t droppedFrom = 0;
    // A throwaway state that control words write to while a dropped destination is open.
    TReadState dropped;
    std::u16string text;
    std::map<int32_t, TRun> runs;
    // Holds one entry per paragraph: emit adds one after each break, and \pard and \pnlvlblt set
    // the last one.
    std::vector<uint8_t> numbering{nsNone};
    rtl::String tableText;
    int32_t tableFont = 0;
    int32_t red = 0, green = 0, blue = 0;
    int32_t skipChars = 0;
    // The run most recently added to runs. Map nodes do not move, so this pointer stays valid
    // while more entries are added.
    const TRun* last = nullptr;

    // A font number outside the table falls back to DefAttributes' face; for example \f7 does when
    // only \f0 and \f1 are defined. Each table font is looked up through FaceIndex once, and the
    // result is cached in faceOf.
    auto faceIndexOf = [&](int32_t font) -> uint16_t {
        if (font < 0 || static_cast<size_t>(font) >= faces.size())
            return FaceIndex(def_.Name);
        const size_t f = static_cast<size_t>(font);
        if (faceOf.size() <= f)
            faceOf.resize(f + 1, -1);
        if (faceOf[f] < 0)
            faceOf[f] = FaceIndex(faces[f]);
        return static_cast<uint16_t>(faceOf[f]);
    };
    auto runOf = [&](const TReadState& s) {
        TRun r;
        r.face = faceIndexOf(s.font);
        // Integer division: \fs25 gives 12 points, the same as \fs24, so the two make one run.
        r.size = s.halfPoints / 2;
        r.style = s.style;
        // A colour number of 0, or one past the table, gives clWindowText; a highlight number of
        // that kind gives clNone.
        r.color = s.colour > 0 && static_cast<size_t>(s.colour) < colours.size()
                      ? colours[static_cast<size_t>(s.colour)]
                      : gfx::clWindowText;
        r.back = s.highlight > 0 && static_cast<size_t>(s.highlight) < colours.size()
                     ? colours[static_cast<size_t>(s.highlight)]
                     : gfx::clNone;
        return r;
    };
    // Text inside a skipped or dropped destination is discarded; text inside a table builds table
    // entries instead of document text.
    auto emit = [&](char16_t c) {
        TReadState& s = stack.back();
        if (s.skip || droppedFrom != 0)
            return;
        if (s.table == 1) {
            // A ';' ends an entry: the name is stored at the last \f number, missing lower slots
            // become empty names, and any cached face for that number is cleared so it is looked
            // up again.
            if (c == u';') {
                const size_t f = static_cast<size_t>(tableFont);
                if (faces.size() <= f)
                    faces.resize(f + 1);
                faces[f] = tableText;
                if (f < faceOf.size())
                    faceOf[f] = -1;
                tableText.clear();
            } else {
                tableText.push_back(c);
            }
            return;
        }
        if (s.table == 2) {
            // Example: \red255\green0\blue0; adds 0x0000FF. The table's leading ';' adds the auto
            // colour as entry 0.
            if (c == u';') {
                colours.push_back(static_cast<TColor>(red | (green << 8) | (blue << 16)));
                red = green = blue = 0;
            }
            return;
        }
        const TRun r = runOf(s);
        // A run starts only where the attributes differ from the previous character's. Keys grow
        // with the text, so each new entry goes at the end of the map.
        if (!last || !(*last == r))
            last = &runs.emplace_hint(runs.end(), static_cast<int32_t>(text.size()), r)->second;
        text.push_back(c);
        // Each break starts a paragraph whose numbering stays none until a control word sets it.
        if (c == kBreak)
            numbering.push_back(nsNone);
    };

    // A destination whose text is skipped (table 0) or read as a table. The 256th level's
    // state is shared by the unstored groups inside it, so a destination started in one of
    // them is marked by its depth instead, and dropped whole.
    auto beginDestination = [&](TReadState& s, int32_t table) {
        // A stored group marks its own state, which is popped with the group, so the destination
        // ends there.
        if (unstored == 0) {
            if (table == 0)
                s.skip = true;
            else
                s.table = table;
        } else if (droppedFrom == 0) {
            // A nested destination keeps the outer depth, so the whole outer group stays dropped.
            droppedFrom = unstored;
        }
    };

    size_t i = 0;
    const size_t n = bytes.size();
    while (i < n) {
        char c = bytes[i];
        if (c == '{') {
            // The stack holds the base entry plus at most kMaxGroupDepth pushed groups, and each
            // new group starts as a copy of its parent's state.
            if (stack.size() <= kMaxGroupDepth)
                stack.push_back(stack.back());
            else
                ++unstored;
            ++i;
        } else if (c == '}') {
            if (unstored > 0) {
                // Closing the group that began a dropped destination ends the dropping; for
                // example, droppedFrom 1 is cleared when unstored falls to 0.
                if (--unstored < droppedFrom)
                    droppedFrom = 0;
            } else if (stack.size() > 1)
                stack.pop_back();
            ++i;
        } else if (c == '\r' || c == '\n') {
            ++i;
        } else if (c == '\\' && i + 1 < n) {
            char d = bytes[i + 1];
            if (d == '\\' || d == '{' || d == '}') {
                emit(static_cast<char16_t>(d));
                i += 2;
            } else if (d == '\'') {
                unsigned v = 0;
                // The two hex digits give a byte, which is used as the code unit of the same
                // value. The four bytes are passed over even when they do not parse.
                if (i + 3 < n && std::sscanf(bytes.substr(i + 2, 2).c_str(), "%2x", &v) == 1) {
                    if (skipChars > 0)
                        --skipChars;
                    else
                        emit(static_cast<char16_t>(v));
                }
                i += 4;
            } else if (d == '*') {
                beginDestination(stack.back(), 0);
                i += 2;
            } else if (std::isalpha(static_cast<unsigned char>(d))) {
                size_t j = i + 1;
                while (j < n && std::isalpha(static_cast<unsigned char>(bytes[j])))
                    ++j;
                const std::string_view word(bytes.data() + i + 1, j - i - 1);
                bool hasParam = false;
                long param = 0;
                size_t k = j;
                if (k < n &&
                    (bytes[k] == '-' || std::isdigit(static_cast<unsigned char>(bytes[k])))) {
                    size_t m = k + 1;
                    while (m < n && std::isdigit(static_cast<unsigned char>(bytes[m])))
                        ++m;
                    param =
                        std::strtol(bytes.c_str() + k, nullptr, 10); // saturates, as it stops at m
                    hasParam = true;
                    k = m;
                }
                if (k < n && bytes[k] == ' ')
                    ++k;
                i = k;
                // Inside a dropped destination the state set goes to a copy that is thrown away.
                TReadState& s = droppedFrom != 0 ? (dropped = stack.back()) : stack.back();
                // No number, or a non-zero one, turns a toggle on, so \b sets bold and \b0 clears
                // it.
                const bool on = !hasParam || param != 0;
                if (word == "fonttbl")
                    beginDestination(s, 1);
                else if (word == "colortbl")
                    beginDestination(s, 2);
                else if (word == "pntext")
                    beginDestination(s, 0);
                else if (word == "pnlvlblt") {
                    // This acts even inside the skipped \*\pn group, which is how the writer's
                    // bullet markup sets the paragraph's numbering.
                    numbering.back() = nsBullet;
                } else if (word == "f") {
                    if (s.table == 1) {
                        // Clamped so that a large \f number inside the table cannot make faces
                        // grow without bound.
                        tableFont = static_cast<int32_t>(std::clamp<long>(param, 0, 1000));
                        tableText.clear();
                    } else {
                        s.font = static_cast<int32_t>(param);
                    }
                } else if (word == "red")
                    red = static_cast<int32_t>(param & 0xFF);
                else if (word == "green")
                    green = static_cast<int32_t>(param & 0xFF);
                else if (word == "blue")
                    blue = static_cast<int32_t>(param & 0xFF);
                else if (word == "plain") {
                    // \plain restores the same values a TReadState starts with.
                    s.font = 0;
                    s.halfPoints = 24;
                    s.colour = 0;
                    s.highlight = 0;
                    s.style = gfx::TFontStyles();
                } else if (word == "fs")
                    s.halfPoints = static_cast<int32_t>(std::clamp<long>(param, 2, 3276));
                else if (word == "cf")
                    s.colour = static_cast<int32_t>(param);
                else if (word == "highlight")
                    s.highlight = static_cast<int32_t>(param);
                else if (word == "b")
                    on ? s.style.Include(gfx::fsBold) : s.style.Exclude(gfx::fsBold);
                else if (word == "i")
                    on ? s.style.Include(gfx::fsItalic) : s.style.Exclude(gfx::fsItalic);
                else if (word == "ul")
                    on ? s.style.Include(gfx::fsUnderline) : s.style.Exclude(gfx::fsUnderline);
                else if (word == "ulnone")
                    s.style.Exclude(gfx::fsUnderline);
                else if (word == "strike")
                    on ? s.style.Include(gfx::fsStrikeOut) : s.style.Exclude(gfx::fsStrikeOut);
                else if (word == "pard")
                    numbering.back() = nsNone;
                else if (word == "par")
                    emit(kBreak);
                else if (word == "tab")
                    emit(u'\t');
                else if (word == "u" && hasParam) {
                    emit(static_cast<char16_t>(static_cast<int16_t>(param)));
                    skipChars = 1;
                }
            } else {
                i += 2; // a control symbol this reader does not know
            }
        } else {
            if (skipChars > 0)
                --skipChars;
            else
                emit(static_cast<char16_t>(static_cast<unsigned char>(c)));
            ++i;
        }
    }
    ReplaceAll(u"");
    // The text, runs and numbering are moved in together, so the run positions and the paragraph
    // count match the new text.
    text_ = std::move(text);
    runs_ = std::move(runs);
    numbering_ = std::move(numbering);
    Changed();
}

// Reads every byte from the current position. Bytes that start with "{\rtf" load as rich text;
// anything else goes to the plain-text loader through a copy, because the bytes have already been
// taken from the stream.
void TRichEditStrings::LoadFromStream(rtl::TStream& stream, const rtl::TEncoding* encoding) {
    int64_t size = stream.Size() - stream.Position();
    // ReadBuffer takes an int32_t count, so a size of 2^31 bytes or more is refused.
    if (size >= (int64_t{1} << 31))
        throw rtl::EReadError(u"Stream read error");
    // A position past the end gives a negative size, which is read as empty.
    std::string bytes(static_cast<size_t>(std::max<int64_t>(size, 0)), '\0');
    if (!bytes.empty())
        stream.ReadBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    if (bytes.compare(0, 5, "{\\rtf") == 0) {
        owner_.LoadRichText(bytes);
        return;
    }
    rtl::TBytesStream copy;
    if (!bytes.empty())
        copy.WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    copy.SetPosition(0);
    rtl::TStrings::LoadFromStream(copy, encoding);
}

void TRichEditStrings::SaveToStream(rtl::TStream& stream) const {
    // With PlainText set, the lines are written as plain text instead.
    if (owner_.PlainText) {
        rtl::TStrings::SaveToStream(stream);
        return;
    }
    std::string bytes = owner_.RichTextBytes();
    stream.WriteBuffer(bytes.data(), bytes.size());
}

void TRichEditStrings::SaveToFile(const rtl::String& fileName) const {
    // os::WriteFileReplacing hands SaveToStream the stream to fill.
    os::WriteFileReplacing(fileName, [this](rtl::TStream& f) { SaveToStream(f); });
}

} // namespace ui
