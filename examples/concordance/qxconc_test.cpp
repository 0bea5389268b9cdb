// qxconc end to end: the program runs on the bundled corpus, and its output is checked against
// the test's own reading of the corpus (each file decoded by its known encoding, the zip's
// entries through libzip, plain words counted case-insensitively between non-letters), the
// list file read back, and the picture decoded with libpng. Bad input runs the job in-process.
#include <grp.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "examples/concordance/conc_job.h"
#include "examples/concordance/conc_list.h"
#include "examples/concordance/conc_testing.h"
#include "gfx/fonts.h"
#include "gfx/fonts_test_faces.h"
#include "os/inode_flag_testing.h"
#include "os/safe_write.h"
#include "rtl/streams.h"
#include "rtl/strings.h"
#include "textproc/QXBaseHolderUnit.h"

namespace {

using namespace conc_testing;
using conc_list::TConcList;

const fs::path kCorpus = QXCONC_CORPUS;

// ---- the test's own reading of the corpus ----

std::u16string Decode(const std::string& bytes, const char* encoding) {
    UErrorCode e = U_ZERO_ERROR;
    std::unique_ptr<UConverter, void (*)(UConverter*)> c(ucnv_open(encoding, &e), ucnv_close);
    EXPECT_TRUE(U_SUCCESS(e)) << encoding;
    std::u16string out(bytes.size() + 1, u'\0');
    const int32_t n = ucnv_toUChars(c.get(), reinterpret_cast<UChar*>(out.data()),
                                    static_cast<int32_t>(out.size()), bytes.data(),
                                    static_cast<int32_t>(bytes.size()), &e);
    EXPECT_TRUE(U_SUCCESS(e)) << encoding;
    out.resize(static_cast<size_t>(n));
    if (!out.empty() && out[0] == u'\uFEFF')
        out.erase(0, 1);
    return out;
}

std::string ZipEntry(const fs::path& zipFile, const std::string& name) {
    int err = 0;
    zip_t* z = zip_open(zipFile.c_str(), ZIP_RDONLY, &err);
    EXPECT_NE(z, nullptr);
    if (z == nullptr)
        return {};
    std::string bytes;
    if (zip_file_t* f = zip_fopen(z, name.c_str(), 0)) {
        char buf[4096];
        zip_int64_t n;
        while ((n = zip_fread(f, buf, sizeof buf)) > 0)
            bytes.append(buf, static_cast<size_t>(n));
        zip_fclose(f);
    } else {
        ADD_FAILURE() << "no entry " << name;
    }
    zip_close(z);
    return bytes;
}

struct CorpusFile {
    const char* shown; // as qxconc shows it, relative to the corpus folder
    const char* encoding;
    const char* zip; // the archive holding it, or null
    const char* entry;
};
const CorpusFile kFiles[] = {
    {"arabic.txt", "UTF-8", nullptr, nullptr},
    {"genesis.txt", "UTF-8", nullptr, nullptr},
    {"gospels.zip/john.txt", "UTF-8", "gospels.zip", "john.txt"},
    {"gospels.zip/matthew.txt", "windows-1252", "gospels.zip", "matthew.txt"},
    {"psalms.txt", "UTF-16LE", nullptr, nullptr},
    {"ruth.txt", "windows-1252", nullptr, nullptr},
};

std::u16string TextOf(const CorpusFile& f) {
    const std::string bytes =
        f.zip ? ZipEntry(kCorpus / f.zip, f.entry) : ReadAll(kCorpus / f.shown);
    return Decode(bytes, f.encoding);
}

std::u16string Folded(std::u16string s) {
    UErrorCode e = U_ZERO_ERROR;
    std::u16string out(s.size() * 2 + 4, u'\0');
    const int32_t n =
        u_strFoldCase(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                      reinterpret_cast<const UChar*>(s.data()), static_cast<int32_t>(s.size()),
                      U_FOLD_CASE_DEFAULT, &e);
    EXPECT_TRUE(U_SUCCESS(e));
    out.resize(static_cast<size_t>(n));
    return out;
}

// The matches of word in text, ignoring case, with no letter either side. A match touching an
// apostrophe or a hyphen is a fault of the test's choice of words.
int32_t CountOf(const std::u16string& text, const std::u16string& word) {
    const std::u16string t = Folded(text), w = Folded(word);
    EXPECT_EQ(t.size(), text.size()); // folding kept the length, so positions agree
    int32_t n = 0;
    for (size_t at = t.find(w); at != std::u16string::npos; at = t.find(w, at + 1)) {
        const char16_t before = at > 0 ? t[at - 1] : u' ';
        const char16_t after = at + w.size() < t.size() ? t[at + w.size()] : u' ';
        if (u_isalpha(before) || u_isalpha(after))
            continue;
        for (char16_t c : {before, after})
            EXPECT_TRUE(c != u'\'' && c != u'-' && c != u'\u2019')
                << rtl::StringToUtf8(word) << " touches an apostrophe or hyphen";
        ++n;
    }
    return n;
}

// ---- running the program ----

std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class QxconcRun : public TFolderTest {
protected:
    // The program run with args, in the folder cwd when one is given.
    JobResult Run(const std::vector<std::string>& args, const fs::path& cwd = {}) {
        std::string cmd =
            (cwd.empty() ? "" : "cd " + Quoted(cwd.string()) + " && ") + Quoted(QXCONC_PROGRAM);
        for (const auto& a : args)
            cmd += " " + Quoted(a);
        cmd +=
            " > " + Quoted((dir / "stdout").string()) + " 2> " + Quoted((dir / "stderr").string());
        JobResult r;
        const int s = std::system(cmd.c_str());
        r.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
        r.out = ReadAll(dir / "stdout");
        r.err = ReadAll(dir / "stderr");
        return r;
    }
    std::unique_ptr<TConcList> LoadList(const fs::path& p) {
        return conc_testing::LoadList(holder, p);
    }
    QXBaseHolderUnit::TQXBaseHolder holder;
};

// ---- the picture ----

struct Picture {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rgb;
    const uint8_t* At(uint32_t x, uint32_t y) const { return &rgb[(y * width + x) * 3]; }
};

Picture ReadPng(const fs::path& p) {
    Picture pic;
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, p.c_str())) {
        ADD_FAILURE() << "not a PNG: " << p;
        return pic;
    }
    img.format = PNG_FORMAT_RGB;
    pic.rgb.resize(PNG_IMAGE_SIZE(img));
    EXPECT_TRUE(png_image_finish_read(&img, nullptr, pic.rgb.data(), 0, nullptr));
    pic.width = img.width;
    pic.height = img.height;
    return pic;
}

// The hit's colours: red text, or yellow in the selected row.
bool IsHitPixel(const uint8_t* p) {
    const bool red = p[0] > 120 && p[1] < 70 && p[2] < 70;
    const bool yellow = p[0] > 150 && p[1] > 150 && p[2] < 100;
    return red || yellow;
}

// One painted hit: the rows its pixels take and the columns from its first to its last.
struct Band {
    uint32_t top = 0, bottom = 0, left = 0, right = 0;
};

std::vector<Band> HitBands(const Picture& pic) {
    std::vector<Band> bands;
    bool open = false;
    for (uint32_t y = 0; y < pic.height; ++y) {
        uint32_t lo = pic.width, hi = 0;
        for (uint32_t x = 0; x < pic.width; ++x)
            if (IsHitPixel(pic.At(x, y))) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
        if (lo > hi) {
            open = false;
            continue;
        }
        if (!open)
            bands.push_back({y, y, lo, hi});
        Band& b = bands.back();
        b.bottom = y;
        b.left = std::min(b.left, lo);
        b.right = std::max(b.right, hi);
        open = true;
    }
    return bands;
}

// Pixels of a band's rows in [from, to) that differ clearly from the band's background (its
// commonest colour there).
int32_t InkIn(const Picture& pic, const Band& b, uint32_t from, uint32_t to) {
    std::map<uint32_t, int32_t> colours;
    for (uint32_t y = b.top; y <= b.bottom; ++y)
        for (uint32_t x = from; x < to; ++x) {
            const uint8_t* p = pic.At(x, y);
            ++colours[p[0] << 16 | p[1] << 8 | p[2]];
        }
    if (colours.empty())
        return 0;
    const uint32_t back = std::max_element(colours.begin(), colours.end(), [](auto& a, auto& c) {
                              return a.second < c.second;
                          })->first;
    int32_t ink = 0;
    for (const auto& [c, n] : colours) {
        const int d =
            std::abs(static_cast<int>(c >> 16) - static_cast<int>(back >> 16)) +
            std::abs(static_cast<int>(c >> 8 & 0xFF) - static_cast<int>(back >> 8 & 0xFF)) +
            std::abs(static_cast<int>(c & 0xFF) - static_cast<int>(back & 0xFF));
        if (d > 90)
            ink += n;
    }
    return ink;
}

// ---- the entry's stored form ----

// Int32 little-endian, and a stream string: Int32 count of UTF-16 units, then the units.
void PutInt(std::string& b, int32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<char>(static_cast<uint32_t>(v) >> (8 * i) & 0xFF));
}
void PutText(std::string& b, const std::u16string& s) {
    PutInt(b, static_cast<int32_t>(s.size()));
    for (char16_t c : s) {
        b.push_back(static_cast<char>(c & 0xFF));
        b.push_back(static_cast<char>(c >> 8));
    }
}

TEST(ConcEntry, StoresItsFieldsInTheirOrder) {
    QXBaseHolderUnit::TQXBaseHolder holder;
    auto list = TConcList::New(&holder);
    conc_list::TConcEntry e(list.get(), &holder);
    e.position = 300;
    e.hit_len = 5;
    e.word = 57;
    e.number = {0, 11, 12, -1, 2};
    e.place = {0, 21, 22, -1, 24};
    e.permille = 875;
    e.file = u"a/b.txt";
    e.left = u"the ";
    e.hit = u"Light";
    e.right = u" \u00e9";
    std::string fixture;
    for (int32_t v : {300, 5, 57, 11, 21, 12, 22, -1, -1, 2, 24, 875})
        PutInt(fixture, v);
    for (const char16_t* s : {u"a/b.txt", u"the ", u"Light", u" \u00e9"})
        PutText(fixture, s);

    rtl::TMemoryStream m;
    ASSERT_TRUE(e.SaveToStream(m));
    ASSERT_EQ(m.Size(), static_cast<int64_t>(fixture.size()));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.Memory()), fixture.size()), fixture);

    // Read back from the fixture; cut short anywhere, it fails.
    for (size_t cut : {fixture.size(), size_t{47}, fixture.size() - 1}) {
        rtl::TMemoryStream in;
        in.WriteBuffer(fixture.data(), static_cast<int64_t>(cut));
        in.SetPosition(0);
        conc_list::TConcEntry r(list.get(), &holder);
        EXPECT_EQ(r.ReadFromStream(in), cut == fixture.size()) << cut;
        if (cut == fixture.size()) {
            EXPECT_EQ(r.position, 300);
            EXPECT_EQ(r.number, e.number);
            EXPECT_EQ(r.place, e.place);
            EXPECT_EQ(r.permille, 875);
            EXPECT_EQ(r.right, e.right);
        }
    }
}

// ---- the tests ----

TEST_F(QxconcRun, ConcordanceOfTheCorpusAgreesWithAnIndependentCount) {
    const std::vector<std::string> words = {"light", "earth", "heaven", "Moab"};
    std::vector<std::string> args = {"--sort", "R1,R2,L1", "--out", dir.string(), kCorpus.string()};
    args.insert(args.end(), words.begin(), words.end());
    const JobResult r = Run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, ""); // no progress bar when the error stream is no terminal

    // The hit count per file, against the test's own count.
    std::map<std::string, int32_t> expected;
    int32_t total = 0;
    for (const CorpusFile& f : kFiles) {
        const std::u16string text = TextOf(f);
        ASSERT_FALSE(text.empty()) << f.shown;
        for (const auto& w : words)
            expected[f.shown] += CountOf(text, rtl::Utf8ToString(w));
        total += expected[f.shown];
    }
    EXPECT_GT(expected["gospels.zip/john.txt"], 0);
    EXPECT_GT(expected["psalms.txt"], 0);
    EXPECT_GT(expected["ruth.txt"], 0);

    auto list = LoadList(dir / conc_job::ListFileName());
    ASSERT_NE(list, nullptr);
    std::map<std::string, int32_t> found;
    for (const CorpusFile& f : kFiles)
        found[f.shown] = 0;
    for (int32_t i = 0; i < list->Count(); ++i)
        ++found[rtl::StringToUtf8(list->Entry(i)->file)];
    EXPECT_EQ(found, expected);

    // The KWIC lines are the loaded entries in their order, then the summary.
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), static_cast<size_t>(list->Count()) + 1);
    for (int32_t i = 0; i < list->Count(); ++i) {
        const auto& e = *list->Entry(i);
        const std::string& l = lines[static_cast<size_t>(i)];
        EXPECT_EQ(std::stoi(l), i + 1) << l;
        EXPECT_NE(l.find("  " + rtl::StringToUtf8(e.hit) + "  "), std::string::npos) << l;
        EXPECT_TRUE(l.size() >= e.file.size() && l.compare(l.size() - e.file.size(), e.file.size(),
                                                           rtl::StringToUtf8(e.file)) == 0)
            << l;
    }
    EXPECT_EQ(lines.back().find("6 files, "), 0u) << lines.back();
    EXPECT_NE(lines.back().find(", " + std::to_string(total) + " hits, "), std::string::npos)
        << lines.back();

    // Sorted on the first word right of the hit, then the second, then the first left of it
    // (the list read back computes its sort words only when asked).
    for (int32_t i = 0; i < list->Count(); ++i)
        list->Entry(i)->ComputeSortWords(list->lcid);
    for (int32_t i = 1; i < list->Count(); ++i) {
        const auto& a = list->Entry(i - 1)->sort_words;
        const auto& b = list->Entry(i)->sort_words;
        const auto ka = std::tie(a[4], a[5], a[1]);
        const auto kb = std::tie(b[4], b[5], b[1]);
        EXPECT_LE(ka, kb) << i;
    }

    // Hits in the second section of a text know it.
    bool laterSection = false;
    for (int32_t i = 0; i < list->Count(); ++i)
        laterSection |= list->Entry(i)->number[wdef_mini::section_stats] > 0;
    EXPECT_TRUE(laterSection);

    // The picture: the grid's size, not blank, hits coloured.
    const Picture pic = ReadPng(dir / conc_job::kPictureName);
    EXPECT_EQ(pic.width, static_cast<uint32_t>(conc_job::kPictureWidth));
    EXPECT_EQ(pic.height, static_cast<uint32_t>(conc_job::kPictureHeight));
    std::map<uint32_t, int32_t> colours;
    for (size_t i = 0; i + 2 < pic.rgb.size(); i += 3)
        ++colours[pic.rgb[i] << 16 | pic.rgb[i + 1] << 8 | pic.rgb[i + 2]];
    EXPECT_GT(colours.size(), 10u);
    EXPECT_GE(HitBands(pic).size(), 10u);
}

// Each place the words find in the corpus is listed once, with where it stands among its
// text's own characters, whatever the text's encoding: a word that finds only places an earlier
// word found is named and the run goes on, and the lines printed are the entries saved.
TEST_F(QxconcRun, EachPlaceInTheCorpusIsListedOnceWhereItStands) {
    const std::string clause = "earth context:=heaven [[6,6]]";
    const JobResult r =
        Run({"--sort", "POS", "--out", dir.string(), kCorpus.string(), "earth", clause, "heaven"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "qxconc: search word \"" + clause +
                         "\" finds nothing that an earlier word did not find\n");
    std::map<std::string, std::u16string> texts;
    int32_t total = 0;
    for (const CorpusFile& f : kFiles) {
        texts[f.shown] = TextOf(f);
        total += CountOf(texts[f.shown], u"earth") + CountOf(texts[f.shown], u"heaven");
    }
    auto list = LoadList(dir / conc_job::ListFileName());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), total);
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), static_cast<size_t>(total) + 1);
    EXPECT_NE(lines.back().find(", " + std::to_string(total) + " hits, "), std::string::npos)
        << lines.back();
    for (int32_t i = 0; i < list->Count(); ++i) {
        const auto& e = *list->Entry(i);
        const std::string file = rtl::StringToUtf8(e.file);
        const std::u16string& text = texts[file];
        SCOPED_TRACE(file + " " + std::to_string(e.position));
        ASSERT_LE(static_cast<size_t>(e.position) + e.hit.size(), text.size());
        EXPECT_EQ(Folded(text.substr(static_cast<size_t>(e.position), e.hit.size())),
                  Folded(e.hit));
        EXPECT_EQ(e.permille,
                  static_cast<int64_t>(e.position) * 1000 / static_cast<int64_t>(text.size()));
        const std::string& l = lines[static_cast<size_t>(i)];
        EXPECT_EQ(std::stoi(l), i + 1) << l;
        EXPECT_NE(l.find("  " + rtl::StringToUtf8(e.hit) + "  "), std::string::npos) << l;
        EXPECT_EQ(l.substr(l.size() - file.size()), file);
        if (i > 0) {
            const auto& before = *list->Entry(i - 1);
            EXPECT_FALSE(before.file.str() == e.file.str() && before.position == e.position)
                << "listed twice";
        }
    }
}

// In a right-to-left list the text before the hit lies right of it and the text after it
// left of it. The Arabic text begins and ends with the word sought.
TEST_F(QxconcRun, ArabicLinesRunRightToLeft) {
    const std::string word = "\u0627\u0644\u0646\u0648\u0631";
    const JobResult r = Run({"--sort", "POS", "--out", dir.string(), kCorpus.string(), word});
    ASSERT_EQ(r.status, 0) << r.err;
    auto list = LoadList(dir / conc_job::ListFileName());
    ASSERT_NE(list, nullptr);
    const std::u16string arabic = TextOf(kFiles[0]);
    ASSERT_EQ(list->Count(), CountOf(arabic, rtl::Utf8ToString(word)));
    ASSERT_GE(list->Count(), 3);

    const Picture pic = ReadPng(dir / conc_job::kPictureName);
    const std::vector<Band> bands = HitBands(pic);
    ASSERT_EQ(bands.size(), static_cast<size_t>(list->Count()));
    bool sawStart = false, sawEnd = false;
    for (int32_t i = 0; i < list->Count(); ++i) {
        const auto& e = *list->Entry(i);
        const Band& b = bands[static_cast<size_t>(i)];
        const uint32_t hitWidth = b.right - b.left + 1;
        const uint32_t reach = conc_job::kConcordanceWidth / 2 - 2 * hitWidth - 8;
        ASSERT_GT(reach, 50u);
        // A few pixels next to the hit hold its own smoothed edges.
        constexpr uint32_t kEdge = 5;
        const int32_t leftInk = InkIn(pic, b, b.left - reach, b.left - kEdge);
        const int32_t rightInk = InkIn(pic, b, b.right + 1 + kEdge, b.right + 1 + reach);
        SCOPED_TRACE(i);
        if (e.left.empty()) {
            sawStart = true;
            EXPECT_EQ(rightInk, 0);
            EXPECT_GT(leftInk, 0);
        } else if (e.right.empty()) {
            sawEnd = true;
            EXPECT_EQ(leftInk, 0);
            EXPECT_GT(rightInk, 0);
        } else {
            EXPECT_GT(leftInk, 0);
            EXPECT_GT(rightInk, 0);
        }
    }
    EXPECT_TRUE(sawStart);
    EXPECT_TRUE(sawEnd);
}

TEST_F(QxconcRun, UsageErrorsStopWithAMessage) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{}, "no search word given"},
        {{"--sort"}, "--sort needs a value"},
        {{"--colour", "red", "light"}, "unknown option --colour"},
        {{"-x", "red", "light"}, "unknown option -x"},
    };
    // In the test's folder: a run these arguments did not stop would save there.
    for (const auto& c : cases) {
        const JobResult r = Run(c.args, dir);
        EXPECT_EQ(r.status, conc_job::exit_bad_input);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("usage: qxconc"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

// -h and --help print the usage and end: nothing is searched, and the last list and picture stay,
// even in a folder that holds the default corpus.
TEST_F(QxconcRun, HelpPrintsTheUsageAndSavesNothing) {
    const std::string standard = conc_job::TOptions{}.folder;
    WriteAll(dir / standard / "a.txt", "-h and --help and light\n");
    WriteAll(dir / conc_job::ListFileName(), "the old list");
    WriteAll(dir / conc_job::kPictureName, "the old picture");
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"-h"}, {"--help"}, {"--sort", "C", "-h", "light"}, {"light", "--help"}}) {
        SCOPED_TRACE(args[0]);
        const JobResult r = Run(args, dir);
        EXPECT_EQ(r.status, conc_job::exit_ok);
        EXPECT_EQ(r.out, conc_job::Usage());
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(ReadAll(dir / conc_job::ListFileName()), "the old list");
        EXPECT_EQ(ReadAll(dir / conc_job::kPictureName), "the old picture");
    }
    // A usage that cannot be written fails.
    const int s = std::system(
        ("cd " + Quoted(dir.string()) + " && " + Quoted(QXCONC_PROGRAM) + " -h > /dev/full")
            .c_str());
    EXPECT_TRUE(WIFEXITED(s) && WEXITSTATUS(s) == conc_job::exit_failed) << s;
}

// A usage that cannot be written ends the run 1 with the reason, on the error stream.
TEST_F(QxconcRun, AUsageThatCannotBeWrittenSaysWhy) {
    const struct {
        const char* args;
        std::string err;
    } cases[] = {
        {" -h > /dev/full", "qxconc: cannot write the usage: No space left on device\n"},
        {" --help > /dev/full", "qxconc: cannot write the usage: No space left on device\n"},
        {" --help >&-", "qxconc: cannot write the usage: Bad file descriptor\n"},
        {" --sort C -h light >&-", "qxconc: cannot write the usage: Bad file descriptor\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const fs::path err = dir / "err";
        const int s = std::system(("cd " + Quoted(dir.string()) + " && " + Quoted(QXCONC_PROGRAM) +
                                   c.args + " 2> " + Quoted(err.string()))
                                      .c_str());
        EXPECT_TRUE(WIFEXITED(s) && WEXITSTATUS(s) == conc_job::exit_failed) << s;
        EXPECT_EQ(ReadAll(err), c.err);
    }
}

// A run without a folder searches the default one, and says so: a mistyped folder that names
// nothing is taken for a search word. A first word that names a file stops the run.
TEST_F(QxconcRun, ARunWithoutAFolderSaysItSearchesTheDefault) {
    const std::string standard = conc_job::TOptions{}.folder;
    WriteAll(dir / standard / "a.txt", "light and dark\n");
    WriteAll(dir / "mytext.txt", "light\n");
    const std::string searching = "qxconc: no folder given: searching " + standard + "\n";
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err; // the whole error stream, or its start where a usage follows
    } cases[] = {
        {{"--out", ".", "mytexts", "light"}, conc_job::exit_ok, searching},
        // A folder given, even the default, is searched without a word.
        {{"--out", ".", standard, "light"}, conc_job::exit_ok, ""},
        {{"--out", ".", "--", standard, "light"}, conc_job::exit_ok, ""},
        {{"mytext.txt", "light"},
         conc_job::exit_bad_input,
         "qxconc: \"mytext.txt\" is a file, not a folder\n"},
        {{"--", "mytext.txt", "light"},
         conc_job::exit_bad_input,
         "qxconc: \"mytext.txt\" is a file, not a folder\n"},
        // A file named with no word after it is refused as a file, not as no word.
        {{"--out", ".", "mytext.txt"},
         conc_job::exit_bad_input,
         "qxconc: \"mytext.txt\" is a file, not a folder\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[c.args.size() - 2]);
        fs::remove(dir / conc_job::ListFileName());
        const JobResult r = Run(c.args, dir);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.err, c.err);
        if (c.status != conc_job::exit_ok) {
            EXPECT_EQ(r.out, "");
            EXPECT_FALSE(fs::exists(dir / conc_job::ListFileName()));
            continue;
        }
        EXPECT_TRUE(Holds(r.out, "1 files, 3 words, 1 hits")) << r.out;
    }
}

// ---- bad input, in-process ----

class QxconcBadInput : public QxconcRun {
protected:
    conc_job::TOptions Options(std::vector<std::string> words) {
        return JobOptions(kCorpus, dir, std::move(words));
    }
    std::vector<std::string> OutputFiles() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(QxconcBadInput, WhatStopsTheJobIsReportedAndWritesNothing) {
    // A file, a FIFO and a link to a file given as the folder; the output goes to a folder
    // beside them.
    const fs::path given = dir / "given", out = dir / "out";
    WriteAll(given / "mytext.txt", "light\n");
    ASSERT_EQ(::mkfifo((given / "fifo").c_str(), 0600), 0);
    fs::create_symlink(given / "mytext.txt", given / "link");
    fs::create_directories(out);
    const std::string file = (given / "mytext.txt").string();
    const struct {
        const char* name;
        std::vector<std::string> words;
        std::string folder; // "" for the corpus
        const char* sort;
        std::string message;
    } cases[] = {
        {"missing folder", {"light"}, "/nonexistent/corpus", nullptr, "no folder"},
        {"a file", {"light"}, file, nullptr, "\"" + file + "\" is a file, not a folder"},
        {"a link to a file",
         {"light"},
         (given / "link").string(),
         nullptr,
         "\"" + (given / "link").string() + "\" is a file, not a folder"},
        {"a FIFO",
         {"light"},
         (given / "fifo").string(),
         nullptr,
         "\"" + (given / "fifo").string() + "\" is not a folder"},
        {"lone wildcard", {"*"}, "", nullptr, "gives nothing to search for"},
        {"unclosed horizon", {"bank context:=river [[5,5"}, "", nullptr, "not closed"},
        {"bad horizon", {"bank context:=river [[a,5]]"}, "", nullptr, "two whole numbers"},
        {"unknown sort key", {"light"}, "", "R1,X9", "unknown sort key \"X9\""},
        {"sort key not UTF-8", {"light"}, "", "R1,C\xff", "unknown sort key \"C\\xff\""},
        {"repeated sort key", {"light"}, "", "R1,R1", "may not repeat"},
        {"four sort keys", {"light"}, "", "R1,R2,R3,L1", "at most three"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        conc_job::TOptions o = JobOptions(kCorpus, out, c.words);
        if (!c.folder.empty())
            o.folder = c.folder;
        if (c.sort)
            o.sort = c.sort;
        const JobResult r = RunJob(o);
        EXPECT_EQ(r.status, conc_job::exit_bad_input);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(fs::is_empty(out));
    }
}

TEST_F(QxconcBadInput, ABinaryFileIsSkippedAndTheRestSearched) {
    const fs::path texts = dir / "texts";
    fs::create_directories(texts);
    std::ofstream(texts / "a.txt") << "Let there be light, and light there was.\n";
    static const char binary[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0light";
    std::ofstream(texts / "b.txt", std::ios::binary) << std::string(binary, sizeof binary - 1);
    std::ofstream(texts / "c.txt", std::ios::binary) << std::string("li", 2);
    // UTF-32 with its mark, in either order: "light".
    std::string little("\xFF\xFE\0\0", 4), big("\0\0\xFE\xFF", 4);
    for (const char c : std::string("light")) {
        little += std::string(1, c) + std::string(3, '\0');
        big += std::string(3, '\0') + std::string(1, c);
    }
    std::ofstream(texts / "d.txt", std::ios::binary) << little;
    std::ofstream(texts / "e.txt", std::ios::binary) << big;
    conc_job::TOptions o = Options({"light"});
    o.folder = texts.string();
    o.out = (dir / "out").string();
    fs::create_directories(o.out);
    o.progress = true;
    o.log = (dir / "run.log").string();
    const JobResult r = RunJob(o);
    EXPECT_EQ(r.status, conc_job::exit_ok) << r.err;
    EXPECT_NE(r.err.find("skipping b.txt: not a text file"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("skipping c.txt: too short"), std::string::npos) << r.err;
    for (const char* name : {"d.txt", "e.txt"})
        EXPECT_NE(r.err.find(std::string("skipping ") + name + ": UTF-32 texts are not read\n"),
                  std::string::npos)
            << r.err;
    EXPECT_NE(r.err.find("\r["), std::string::npos); // the progress bar
    EXPECT_NE(r.out.find("1 files, 8 words, 2 hits"), std::string::npos) << r.out;
    // The log: UTF-16LE lines with the concordancer's prefix.
    const std::u16string log = Decode(ReadAll(dir / "run.log"), "UTF-16LE");
    EXPECT_NE(log.find(u"(C): "), std::u16string::npos);
    EXPECT_NE(log.find(u"found a.txt"), std::u16string::npos);
}

TEST_F(QxconcBadInput, AnUnreadableFileIsReportedAndTheRestSearched) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "every file is readable for root";
    const fs::path texts = dir / "texts";
    fs::create_directories(texts);
    std::ofstream(texts / "a.txt") << "light\n";
    std::ofstream(texts / "b.txt") << "light\n";
    fs::permissions(texts / "b.txt", fs::perms::none);
    conc_job::TOptions o = Options({"light"});
    o.folder = texts.string();
    o.out = (dir / "out").string();
    fs::create_directories(o.out);
    const JobResult r = RunJob(o);
    EXPECT_EQ(r.status, conc_job::exit_ok) << r.err;
    EXPECT_NE(r.err.find("cannot read b.txt"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("1 files, 1 words, 1 hits"), std::string::npos) << r.out;
}

// How a job ran in a child process under a lowered RLIMIT_NOFILE that leaves it free
// descriptor numbers beside those open: its exit status, what it printed, and the limit. The
// sanitizers' type checks open a pipe the first time they meet a type: the child first runs
// first without the limit, which lets them meet every type the job uses.
struct TLimitedRun {
    int status = -1;
    std::string out, err, limit;
};
TLimitedRun RunWithFreeDescriptors(const fs::path& dir, int free, const conc_job::TOptions& first,
                                   const conc_job::TOptions& o) {
    TLimitedRun run;
    const fs::path outText = dir / "stdout.txt", errText = dir / "stderr.txt";
    const fs::path limitText = dir / "limit.txt";
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "fork";
        return run;
    }
    if (child == 0) {
        std::FILE* so = std::fopen(outText.c_str(), "w");
        std::FILE* se = std::fopen(errText.c_str(), "w");
        std::FILE* sl = std::fopen(limitText.c_str(), "w");
        if (so == nullptr || se == nullptr || sl == nullptr)
            ::_exit(100);
        std::FILE* none = std::fopen("/dev/null", "w");
        if (none == nullptr || conc_job::Run(first, none, none) != conc_job::exit_ok)
            ::_exit(102);
        std::fclose(none);
        // The limit below which exactly free descriptor numbers are not in use.
        int limit = 0;
        for (int unused = 0; unused < free; ++limit)
            if (::fcntl(limit, F_GETFD) == -1)
                ++unused;
        // Kept open, as it was counted.
        std::fprintf(sl, "%d", limit);
        std::fflush(sl);
        rlimit nofile{};
        ::getrlimit(RLIMIT_NOFILE, &nofile);
        nofile.rlim_cur = static_cast<rlim_t>(limit);
        if (::setrlimit(RLIMIT_NOFILE, &nofile) != 0)
            ::_exit(101);
        const int status = conc_job::Run(o, so, se);
        std::fclose(so);
        std::fclose(se);
        ::_exit(status);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        ADD_FAILURE() << "the child ended by " << status;
        return run;
    }
    run.status = WEXITSTATUS(status);
    run.out = ReadAll(outText);
    run.err = ReadAll(errText);
    run.limit = ReadAll(limitText);
    return run;
}

// Too few file descriptors is the run's condition, not a text's. A text that cannot be opened
// beside the archive kept open is read once that archive is let go, and the run loses nothing;
// when even that leaves too few, the run ends, saying so, and saves nothing.
TEST_F(QxconcBadInput, TooFewFileDescriptorsEndTheRunAndNeverLoseATextSilently) {
    const fs::path texts = dir / "texts", out = dir / "out";
    fs::create_directories(texts);
    WriteAll(texts / "b.txt", "light two\n");
    WriteAll(texts / "d.txt", "light four\n");
    conc_job::TOptions o = Options({"light"});
    o.folder = texts.string();
    o.out = out.string();
    // The first run goes over the texts and an archive that cannot be read.
    conc_job::TOptions first = o;
    first.folder = (dir / "first").string();
    first.out = (dir / "first_out").string();
    WriteAll(dir / "first" / "b.txt", "light two\n");
    ASSERT_TRUE(WriteZip(dir / "first" / "a.zip", {{"x.txt", "light one"}}));
    WriteAll(dir / "first" / "e.zip", "PK\x03\x04 and then nothing of an archive");
    for (const int free : {1, 2}) {
        SCOPED_TRACE(std::to_string(free) + " free");
        if (free == 2) {
            ASSERT_TRUE(WriteZip(texts / "a.zip", {{"x.txt", "light one"}}));
            ASSERT_TRUE(WriteZip(texts / "c.zip", {{"y.txt", "light three"}}));
        }
        for (const fs::path& folder : {out, fs::path(first.out)}) {
            fs::remove_all(folder);
            fs::create_directories(folder);
        }
        const TLimitedRun r = RunWithFreeDescriptors(dir, free, first, o);
        if (free == 2) {
            EXPECT_EQ(r.status, conc_job::exit_ok) << r.err;
            EXPECT_EQ(r.err, "");
            EXPECT_TRUE(Holds(r.out, "\n4 files, 8 words, 4 hits, ")) << r.out;
            continue;
        }
        EXPECT_EQ(r.status, conc_job::exit_failed) << r.err;
        EXPECT_EQ(r.err,
                  "qxconc: cannot read b.txt: too many open files (limit " + r.limit + ")\n");
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(fs::is_empty(out));
    }
}

// The walk that cannot list a folder or open an archive for too few file descriptors ends the
// run, saying so, rather than leave out what it holds: a corpus of archives alone, with a
// descriptor for the listing and none for an archive, and with none at all.
TEST_F(QxconcBadInput, TooFewFileDescriptorsForTheWalkEndTheRun) {
    const fs::path texts = dir / "texts", out = dir / "out";
    fs::create_directories(texts);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(WriteZip(texts / ("a" + std::to_string(i) + ".zip"),
                             {{"x.txt", "light " + std::to_string(i)}}));
    conc_job::TOptions o = Options({"light"});
    o.folder = texts.string();
    o.out = out.string();
    conc_job::TOptions first = o;
    first.folder = (dir / "first").string();
    first.out = (dir / "first_out").string();
    fs::copy(texts, first.folder);
    WriteAll(dir / "first" / "e.zip", "PK\x03\x04 and then nothing of an archive");
    const struct {
        int free;
        std::string stopped; // what could not be opened
    } cases[] = {
        {1, "cannot read a0.zip"},
        {0, "cannot list " + texts.string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.free) + " free");
        for (const fs::path& folder : {out, fs::path(first.out)}) {
            fs::remove_all(folder);
            fs::create_directories(folder);
        }
        const TLimitedRun r = RunWithFreeDescriptors(dir, c.free, first, o);
        EXPECT_EQ(r.status, conc_job::exit_failed) << r.err;
        EXPECT_EQ(r.err,
                  "qxconc: " + c.stopped + ": too many open files (limit " + r.limit + ")\n");
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(fs::is_empty(out));
    }
}

TEST_F(QxconcBadInput, ContextWordsKeepOnlyTheHitsNearThem) {
    const fs::path texts = dir / "texts";
    fs::create_directories(texts);
    std::ofstream(texts / "a.txt")
        << "the river bank was green. one two three four five six seven bank. the bank of "
           "the river\n";
    conc_job::TOptions o = Options({"bank context:=river [[3,3]]"});
    o.folder = texts.string();
    o.out = (dir / "out").string();
    o.sort = "POS";
    fs::create_directories(o.out);
    const JobResult r = RunJob(o);
    ASSERT_EQ(r.status, conc_job::exit_ok) << r.err;
    EXPECT_NE(r.out.find(", 2 hits"), std::string::npos) << r.out;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("the river  bank  was"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("the  bank  of the river"), std::string::npos) << lines[1];
}

// A signal in the middle of the list's or the picture's save removes the save's temporary
// file, leaves the old file as it was, and ends the run with the signal. A signal the run was
// told to ignore stays ignored: the run goes on and saves.
TEST_F(QxconcBadInput, ASignalDuringASaveLeavesNoTemporaryFile) {
    const fs::path list = dir / conc_job::ListFileName();
    const fs::path picture = dir / conc_job::kPictureName;
    const auto temporaries = [&] {
        std::vector<std::string> names;
        for (const std::string& name : OutputFiles())
            if (os::IsSafeWriteTemporaryName(rtl::Utf8ToString(name)))
                names.push_back(name);
        return names;
    };
    const struct {
        int signal;
        bool ignored;
    } cases[] = {{SIGINT, false},  {SIGTERM, false}, {SIGHUP, false},
                 {SIGQUIT, false}, {SIGHUP, true},   {SIGINT, true}};
    // The save a signal comes in: the list's or the picture's with its temporary file complete
    // (1, 2), just after the list's or the picture's rename returned (3, 4), or raised there
    // before the save has marked its file placed (5, 6).
    static const char* const kWhen[] = {"",
                                        ", list",
                                        ", picture",
                                        ", list placed",
                                        ", picture placed",
                                        ", list renamed",
                                        ", picture renamed"};
    for (const auto& c : cases) {
        for (const int save : {1, 2, 3, 4, 5, 6}) {
            SCOPED_TRACE("signal " + std::to_string(c.signal) + (c.ignored ? " ignored" : "") +
                         kWhen[save]);
            std::ofstream(list, std::ios::trunc) << "the old list";
            std::ofstream(picture, std::ios::trunc) << "the old picture";
            int ready[2], resume[2];
            ASSERT_EQ(::pipe(ready), 0);
            ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, resume), 0);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(ready[0]);
                ::close(resume[1]);
                const rlimit noCore{0, 0};
                ::setrlimit(RLIMIT_CORE, &noCore);
                if (c.ignored)
                    ::signal(c.signal, SIG_IGN);
                int reached = 0;
                // The save waits, its temporary file complete, for the signal; an ignored one
                // wakes no pause(), so the parent says when to go on.
                os::TSafeWriteFaults pause;
                const auto wait = [&] {
                    char go = 0;
                    if (::write(ready[1], "x", 1) != 1 || ::read(resume[0], &go, 1) != 1)
                        ::_exit(3);
                };
                int placedSaves = 0;
                pause.before_check = [&] {
                    if (++reached == save)
                        wait();
                };
                pause.after_place = [&] {
                    if (++placedSaves + 2 == save)
                        wait();
                };
                int renamedSaves = 0;
                pause.after_rename = [&] {
                    if (++renamedSaves + 4 == save) {
                        wait();
                        ::raise(c.signal);
                    }
                };
                os::TSafeWriteFaultScope scope(pause);
                // The messages go to a file the test reads once the signal has ended the run.
                std::FILE* err = std::fopen((dir / "err").c_str(), "w");
                std::setvbuf(err, nullptr, _IONBF, 0);
                std::FILE* out = std::tmpfile();
                ::_exit(conc_job::Run(Options({"light"}), out, err));
            }
            ::close(ready[1]);
            ::close(resume[0]);
            char c0 = 0;
            const bool paused = ::read(ready[0], &c0, 1) == 1;
            ::close(ready[0]);
            if (paused) {
                EXPECT_EQ(temporaries().size(), save <= 2 ? 1u : 0u)
                    << "not in the middle of a save";
                if (save <= 4)
                    ::kill(child, c.signal);
                // A run the signal ended has no reader left: the write fails, without SIGPIPE.
                if (c.ignored || save > 4)
                    ::send(resume[1], "x", 1, MSG_NOSIGNAL);
            }
            ::close(resume[1]);
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(paused) << status;
            EXPECT_EQ(temporaries(), std::vector<std::string>{});
            if (c.ignored) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == conc_job::exit_ok)
                    << status;
                auto saved = LoadList(list);
                EXPECT_TRUE(saved != nullptr && saved->Count() > 0) << "the list is not whole";
                EXPECT_EQ(ReadPng(picture).width, static_cast<uint32_t>(conc_job::kPictureWidth));
                continue;
            }
            EXPECT_TRUE(WIFSIGNALED(status)) << status;
            EXPECT_EQ(WIFSIGNALED(status) ? WTERMSIG(status) : 0, c.signal);
            if (save == 1) {
                EXPECT_EQ(ReadAll(list), "the old list");
                EXPECT_EQ(ReadAll(dir / "err"), "qxconc: stopped: nothing was saved; the old list "
                                                "and picture are as they were\n");
            } else {
                // The list placed before the signal is whole, and the stop names what is new.
                const std::string stopped =
                    "qxconc: stopped: the list was saved as " + list.string();
                EXPECT_EQ(ReadAll(dir / "err"),
                          stopped + (save == 4 || save == 6
                                         ? " and the picture as " + picture.string() + "\n"
                                         : "; the picture was not\n"));
                auto saved = LoadList(list);
                EXPECT_TRUE(saved != nullptr && saved->Count() > 0) << "the list is not whole";
            }
            if (save == 4 || save == 6)
                EXPECT_EQ(ReadPng(picture).width, static_cast<uint32_t>(conc_job::kPictureWidth));
            else
                EXPECT_EQ(ReadAll(picture), "the old picture");
        }
    }
}

// A stop while the lines are printed, both files placed, names both as saved; an error stream
// whose reader is gone changes nothing of how the run ends.
TEST_F(QxconcBadInput, AStopDuringTheLinesSaysBothFilesAreSaved) {
    const fs::path list = dir / conc_job::ListFileName();
    const fs::path picture = dir / conc_job::kPictureName;
    // The run's output stream, whose first write tells the test and waits to be ended.
    struct TStoppedReader {
        int printing, go;
    };
    for (const bool readerGone : {false, true}) {
        SCOPED_TRACE(readerGone ? "no reader of the messages" : "messages to a file");
        std::ofstream(list, std::ios::trunc) << "the old list";
        std::ofstream(picture, std::ios::trunc) << "the old picture";
        fs::remove(dir / "err");
        int printing[2], go[2];
        ASSERT_EQ(::pipe(printing), 0);
        ASSERT_EQ(::pipe(go), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            TStoppedReader stopped{printing[1], go[0]};
            cookie_io_functions_t io{};
            io.write = [](void* cookie, const char*, size_t n) -> ssize_t {
                auto& s = *static_cast<TStoppedReader*>(cookie);
                char c = 0;
                if (::write(s.printing, "x", 1) != 1 || ::read(s.go, &c, 1) != 1)
                    ::_exit(3);
                return static_cast<ssize_t>(n);
            };
            std::FILE* out = ::fopencookie(&stopped, "w", io);
            std::setvbuf(out, nullptr, _IONBF, 0);
            std::FILE* err = nullptr;
            if (readerGone) {
                int fds[2];
                if (::pipe(fds) != 0)
                    ::_exit(4);
                ::close(fds[0]);
                err = ::fdopen(fds[1], "w");
            } else {
                err = std::fopen((dir / "err").c_str(), "w");
            }
            std::setvbuf(err, nullptr, _IONBF, 0);
            ::_exit(conc_job::Run(Options({"light"}), out, err));
        }
        ::close(printing[1]);
        ::close(go[0]);
        char c = 0;
        const bool reached = ::read(printing[0], &c, 1) == 1;
        if (reached)
            ::kill(child, SIGTERM);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(printing[0]);
        ::close(go[1]);
        ASSERT_TRUE(reached) << status;
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
        if (!readerGone) {
            EXPECT_EQ(ReadAll(dir / "err"), "qxconc: stopped: the list was saved as " +
                                                list.string() + " and the picture as " +
                                                picture.string() + "\n");
        }
        auto saved = LoadList(list);
        EXPECT_TRUE(saved != nullptr && saved->Count() > 0) << "the list is not whole";
        EXPECT_EQ(ReadPng(picture).width, static_cast<uint32_t>(conc_job::kPictureWidth));
    }
}

// Once the list is placed, memory that runs out as it is loaded back names the list saved whole;
// a picture that cannot be painted whole, for want of memory or of its font, is not saved: the
// old one stays, the run names the list saved, prints its lines and ends 1. A font file whose
// open fails once for too many open files is opened the second time, and the picture is whole.
TEST_F(QxconcBadInput, APictureWithoutItsFontOrMemoryIsNotSaved) {
    const fs::path list = dir / conc_job::ListFileName();
    const fs::path picture = dir / conc_job::kPictureName;
    JobResult r = RunJob(Options({"light"}));
    ASSERT_EQ(r.status, conc_job::exit_ok) << r.err;
    const std::string lines = r.out.substr(0, r.out.rfind(" hits, "));
    const std::string whole = ReadAll(picture);
    // Font folders of their own, so that their faces are opened anew: one without the DejaVu
    // files, the others with links to them.
    const std::string standard = gfx::FontFolder();
    const fs::path none = dir / "fonts-none";
    fs::create_directories(none);
    for (const char* f : {"fonts-always", "fonts-once", "fonts-unread", "fonts-noface"}) {
        fs::create_directories(dir / f);
        for (const auto& e : fs::directory_iterator(standard))
            fs::create_symlink(e.path(), dir / f / e.path().filename());
    }
    // A file that opens and is read whole, and holds no face.
    fs::remove(dir / "fonts-noface" / "DejaVuSans.ttf");
    std::ofstream(dir / "fonts-noface" / "DejaVuSans.ttf") << "not a font";
    struct TRestore {
        std::string folder;
        ~TRestore() { gfx::SetFontFolder(folder); }
    } restore{standard};
    const std::string saved =
        "qxconc: the list was saved as " + list.string() + "; its lines follow\n";
    const struct {
        const char* name;
        conc_list::TPlacedStep step; // where memory runs out, with memory true
        bool memory;
        fs::path fonts; // the font folder, empty for the standard one
        int failures, code;
        int status;
        std::string err;
        int readCode = 0; // the read after a map that fails, where not 0
    } cases[] = {
        {"memory at the load back",
         conc_list::placed_loading_back,
         true,
         {},
         0,
         0,
         conc_job::exit_failed,
         "qxconc: not enough memory to load back the saved list " + list.string() +
             "; it was saved whole\n"},
        {"memory at the paint",
         conc_list::placed_painting,
         true,
         {},
         0,
         0,
         conc_job::exit_failed,
         "qxconc: not enough memory to paint the picture " + picture.string() +
             "; it was not saved\n" + saved},
        {"no font files", conc_list::placed_painting, false, none, 0, 0, conc_job::exit_failed,
         "qxconc: cannot paint the picture: the font file " + (none / "DejaVuSans.ttf").string() +
             " cannot be opened (No such file or directory)\n" + saved},
        {"too many open files always", conc_list::placed_painting, false, dir / "fonts-always", -1,
         ENFILE, conc_job::exit_failed,
         "qxconc: cannot paint the picture: the font file " +
             (dir / "fonts-always" / "DejaVuSans.ttf").string() +
             " cannot be opened (Too many open files in system)\n" + saved},
        {"too many open files once", conc_list::placed_painting, false, dir / "fonts-once", 1,
         ENFILE, conc_job::exit_ok, ""},
        {"a font file that cannot be read", conc_list::placed_painting, false, dir / "fonts-unread",
         0, 0, conc_job::exit_failed,
         "qxconc: cannot paint the picture: the font file " +
             (dir / "fonts-unread" / "DejaVuSans.ttf").string() +
             " cannot be read (Input/output error)\n" + saved,
         EIO},
        {"a font file that holds no face", conc_list::placed_painting, false, dir / "fonts-noface",
         0, 0, conc_job::exit_failed,
         "qxconc: cannot paint the picture: the font file " +
             (dir / "fonts-noface" / "DejaVuSans.ttf").string() +
             " cannot be opened (it holds no face FreeType reads)\n" + saved},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(picture, std::ios::trunc) << "the old picture";
        gfx::SetFontFolder(c.fonts.empty() ? standard : c.fonts.string());
        {
            const gfx::TFontOpenFault fault(c.code, c.failures);
            std::optional<gfx::TFontMapFault> unread;
            if (c.readCode != 0)
                unread.emplace(ENODEV, c.readCode);
            const conc_list::TPlacedStepHook noMemory(c.step, [&c] {
                if (c.memory)
                    throw std::bad_alloc();
            });
            r = RunJob(Options({"light"}));
        }
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.err);
        // The lines are printed from the list loaded back, where it was.
        EXPECT_EQ(Holds(r.out, lines), c.step == conc_list::placed_painting) << r.out;
        auto back = LoadList(list);
        EXPECT_TRUE(back != nullptr && back->Count() > 0) << "the list is not whole";
        EXPECT_EQ(ReadAll(picture), c.status == conc_job::exit_ok ? whole : "the old picture");
        for (const std::string& name : OutputFiles())
            EXPECT_FALSE(os::IsSafeWriteTemporaryName(rtl::Utf8ToString(name))) << name;
    }
}

// A fontconfig configuration of the test's own: the font folders named, its cache in dir.
std::string OwnFontconfig(const fs::path& dir, const std::vector<fs::path>& folders) {
    fs::create_directories(dir);
    std::string text = "<?xml version=\"1.0\"?>\n<fontconfig>\n";
    for (const fs::path& f : folders)
        text += "  <dir>" + f.string() + "</dir>\n";
    text += "  <cachedir>" + (dir / "fc-cache").string() + "</cachedir>\n</fontconfig>\n";
    WriteAll(dir / "fonts.conf", text);
    return (dir / "fonts.conf").string();
}

// Where the standard font folder lacks the DejaVu files, the faces fontconfig names are used and
// the picture is the one of the standard faces; where it names none, the message says where the
// file was looked for and that fontconfig found no such face. A character that no installed face
// has is drawn as a box and counted.
TEST_F(QxconcBadInput, TheFontsAreLookedForInTheStandardFolderThenThroughFontconfig) {
    const fs::path list = dir / conc_job::ListFileName();
    const fs::path picture = dir / conc_job::kPictureName;
    JobResult r = RunJob(Options({"light"}));
    ASSERT_EQ(r.status, conc_job::exit_ok) << r.err;
    const std::string whole = ReadAll(picture);
    const fs::path fonts = dir / "fonts";
    const fs::path linked = fonts / "linked", standard = fonts / "standard";
    fs::create_directories(linked);
    fs::create_directories(standard);
    for (const auto& e : fs::directory_iterator(gfx::FontFolder()))
        fs::create_symlink(e.path(), linked / e.path().filename());
    const std::string saved =
        "qxconc: the list was saved as " + list.string() + "; its lines follow\n";
    {
        const gfx::TFontconfigSeam seam(OwnFontconfig(fonts / "with", {linked}), standard.string());
        r = RunJob(Options({"light"}));
        EXPECT_EQ(r.status, conc_job::exit_ok);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(ReadAll(picture), whole);
    }
    {
        const gfx::TFontconfigSeam seam(OwnFontconfig(fonts / "without", {}), standard.string());
        std::ofstream(picture, std::ios::trunc) << "the old picture";
        r = RunJob(Options({"light"}));
        EXPECT_EQ(r.status, conc_job::exit_failed);
        EXPECT_EQ(r.err,
                  "qxconc: cannot paint the picture: the font file DejaVuSans.ttf is not in " +
                      standard.string() + ", and fontconfig found no face DejaVu Sans Book\n" +
                      saved);
        EXPECT_EQ(ReadAll(picture), "the old picture");
    }
    // Private-use characters no face of the configuration has (U+E000 twice, U+E123), beside
    // one DejaVu Sans has (U+F6C5).
    const fs::path texts = fonts / "texts";
    WriteAll(texts / "a.txt", "light \uE000\uE123 \uF6C5 light\uE000\n");
    const gfx::TFontconfigSeam seam(OwnFontconfig(fonts / "boxes", {linked}), standard.string());
    for (int run = 0; run < 2; ++run) { // the faces' glyphs cached by the first
        r = RunJob(JobOptions(texts, dir, {"light"}));
        EXPECT_EQ(r.status, conc_job::exit_ok);
        EXPECT_EQ(r.err,
                  "qxconc: the picture shows as boxes 2 characters that no installed font can "
                  "draw\n");
    }
    r = RunJob(Options({"light"}));
    EXPECT_EQ(r.status, conc_job::exit_ok);
    EXPECT_EQ(r.err, ""); // counted for each picture
}

// Characters no DejaVu face has, painted while fontconfig's configuration names no font folder,
// are boxes the message lays on fontconfig; with the same file rewritten to name a folder of
// faces, the next picture of the process draws them. One box is told in the singular.
TEST_F(QxconcBadInput, BoxesDrawnWhileFontconfigFoundNoFontsAreToldSoAndDrawnWhenItFindsSome) {
    const fs::path texts = dir / "texts", faces = dir / "faces";
    WriteAll(texts / "a.txt", "light \u4E2D\u6587 light\n");
    WriteAll(faces / "strikes.ttf",
             std::string(reinterpret_cast<const char*>(gfx::test_faces::kStrikeFace),
                         sizeof gfx::test_faces::kStrikeFace));
    const gfx::TFontconfigSeam seam(OwnFontconfig(dir / "fc", {}), gfx::FontFolder());
    JobResult r = RunJob(JobOptions(texts, dir, {"light"}));
    EXPECT_EQ(r.status, conc_job::exit_ok);
    EXPECT_EQ(r.err,
              "qxconc: the picture shows 2 characters drawn as boxes: fontconfig found no fonts\n");
    WriteAll(texts / "a.txt", "light \u4E2D light\n");
    r = RunJob(JobOptions(texts, dir, {"light"}));
    EXPECT_EQ(r.err,
              "qxconc: the picture shows 1 character drawn as a box: fontconfig found no fonts\n");
    OwnFontconfig(dir / "fc", {faces});
    r = RunJob(JobOptions(texts, dir, {"light"}));
    EXPECT_EQ(r.status, conc_job::exit_ok);
    EXPECT_EQ(r.err, "");
    WriteAll(texts / "a.txt", "light \u4E2D\u6587 light\uE000\n");
    r = RunJob(JobOptions(texts, dir, {"light"}));
    EXPECT_EQ(r.status, conc_job::exit_ok);
    EXPECT_EQ(r.err,
              "qxconc: the picture shows as a box 1 character that no installed font can draw\n");
}

// An output folder whose save's temporary files would have a path longer than the system takes
// (its name and 27 bytes over 4,095), or that was removed (the current folder of the run), is
// refused before the walk with the system's reason, nothing made in it.
TEST_F(QxconcBadInput, AnOutputFolderTheSaveCannotUseIsRefusedBeforeTheWalk) {
    const fs::path texts = dir / "texts", out = dir / "out";
    WriteAll(texts / "a.txt", "light and shade\n");
    fs::create_directories(out);
    for (const size_t length : {size_t{4068}, size_t{4069}}) {
        SCOPED_TRACE(length);
        // The folder's name made that long by doubling the slash before its last part.
        const std::string name =
            dir.string() + std::string(length - dir.string().size() - 3, '/') + "out";
        ASSERT_EQ(name.size(), length);
        const JobResult r = RunJob(JobOptions(texts, name, {"light"}));
        if (length == 4068) {
            EXPECT_EQ(r.status, conc_job::exit_ok) << r.err;
            EXPECT_NE(LoadList(out / conc_job::ListFileName()), nullptr);
            continue;
        }
        EXPECT_EQ(r.status, conc_job::exit_bad_input);
        EXPECT_EQ(r.err, "qxconc: output folder \"" + name +
                             "\": no file can be made in it: File name too long\n");
        EXPECT_EQ(r.out, "");
    }
    fs::remove_all(out);
    fs::create_directories(out);
    const fs::path gone = dir / "gone";
    const TChildJob run = RunJobInChild(
        [&] {
            return ::mkdir(gone.c_str(), 0700) == 0 && ::chdir(gone.c_str()) == 0 &&
                   ::rmdir(gone.c_str()) == 0;
        },
        JobOptions(texts, ".", {"light"}));
    ASSERT_TRUE(run.prepared);
    ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
    EXPECT_EQ(run.r.status, conc_job::exit_bad_input);
    EXPECT_EQ(run.r.err, "qxconc: output folder \".\": no file can be made in it: No such file or "
                         "directory\n");
    EXPECT_EQ(run.r.out, "");
}

// A link count of 0 is taken for a removed folder only where the folder is the current one by a
// relative name and the current folder has no name: some file systems report 0 for a folder
// they hold.
TEST_F(QxconcBadInput, ALinkCountOfZeroIsARemovalOnlyOfTheCurrentFolder) {
    fs::create_directories(dir / "out");
    struct stat st {};
    ASSERT_EQ(::stat((dir / "out").c_str(), &st), 0);
    st.st_nlink = 0;
    EXPECT_EQ(conc_job::OutputFolderRefused((dir / "out").string(), st), "");
    {
        struct TBack {
            fs::path cwd = fs::current_path();
            ~TBack() { fs::current_path(cwd); }
        } back;
        fs::current_path(dir);
        EXPECT_EQ(conc_job::OutputFolderRefused(".", st), "");
        EXPECT_EQ(conc_job::OutputFolderRefused("out", st), "");
    }
    const fs::path gone = dir / "gone";
    const TChildJob removed = RunJobInChild(
        [&] {
            return ::mkdir(gone.c_str(), 0700) == 0 && ::chdir(gone.c_str()) == 0 &&
                   ::rmdir(gone.c_str()) == 0;
        },
        [&] {
            struct stat here {};
            ::stat(".", &here);
            return JobResult{0, conc_job::OutputFolderRefused(".", here),
                             conc_job::OutputFolderRefused(".", st)};
        });
    ASSERT_TRUE(removed.prepared);
    EXPECT_EQ(removed.r.out,
              "output folder \".\": no file can be made in it: No such file or directory");
    EXPECT_EQ(removed.r.err, removed.r.out);
}

// A stop during the save says what the run saved: nothing, while the list's save has not placed
// it (the old files as they were), and the list alone while it loads back. A progress bar keeps
// its line.
TEST_F(QxconcBadInput, AStopDuringTheSaveSaysWhatWasSaved) {
    const fs::path list = dir / conc_job::ListFileName();
    const fs::path picture = dir / conc_job::kPictureName;
    const std::string nothing =
        "qxconc: stopped: nothing was saved; the old list and picture are as they were\n";
    const std::string nothingAlone = "qxconc: stopped: nothing was saved\n";
    const std::string listOnly =
        "qxconc: stopped: the list was saved as " + list.string() + "; the picture was not\n";
    const struct {
        bool atLoadBack;          // else in the list's save, its temporary file complete
        bool oldList, oldPicture; // the old files there before the run
        bool progress;
        std::string says;
    } cases[] = {
        {false, true, true, false, nothing},
        {false, false, false, false, nothingAlone},
        {false, true, true, true, "\n" + nothing},
        {false, false, false, true, "\n" + nothingAlone},
        {false, true, false, false,
         "qxconc: stopped: nothing was saved; the old list is as it was\n"},
        {false, false, true, false,
         "qxconc: stopped: nothing was saved; the old picture is as it was\n"},
        {true, false, false, false, listOnly},
        {true, false, false, true, "\n" + listOnly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.atLoadBack ? "loading back" : "saving") +
                     (c.oldList ? ", old list" : "") + (c.oldPicture ? ", old picture" : "") +
                     (c.progress ? ", progress" : ""));
        fs::remove(list);
        fs::remove(picture);
        if (c.oldList)
            WriteAll(list, "the old list");
        if (c.oldPicture)
            WriteAll(picture, "the old picture");
        const TStoppedJob run = RunJobToItsEnd(dir / "err", [&](std::FILE* err) {
            os::TSafeWriteFaults faults;
            if (!c.atLoadBack)
                faults.before_check = [] { ::raise(SIGTERM); };
            const os::TSafeWriteFaultScope scope(faults);
            const conc_list::TPlacedStepHook stop(conc_list::placed_loading_back,
                                                  [] { ::raise(SIGTERM); });
            conc_job::TOptions o = Options({"light"});
            o.progress = c.progress;
            std::FILE* out = std::tmpfile();
            return conc_job::Run(o, out, err);
        });
        EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGTERM) << run.status;
        if (c.progress)
            EXPECT_TRUE(run.err.ends_with(c.says)) << run.err;
        else
            EXPECT_EQ(run.err, c.says);
        if (c.atLoadBack) {
            auto saved = LoadList(list);
            EXPECT_TRUE(saved != nullptr && saved->Count() > 0) << "the list is not whole";
            EXPECT_FALSE(fs::exists(picture));
        } else {
            EXPECT_EQ(fs::exists(list), c.oldList);
            EXPECT_EQ(fs::exists(picture), c.oldPicture);
            if (c.oldList) {
                EXPECT_EQ(ReadAll(list), "the old list");
            }
            if (c.oldPicture) {
                EXPECT_EQ(ReadAll(picture), "the old picture");
            }
        }
    }
}

// A FIFO put at the list's or the picture's name during the search, after the check before the
// walk, is refused by the save in one wording for both, the list then not saved or its lines
// printed without the picture.
TEST_F(QxconcBadInput, AFifoPutAtASavedNameDuringTheRunIsRefusedInOneWording) {
    const fs::path list = dir / conc_job::ListFileName();
    const fs::path picture = dir / conc_job::kPictureName;
    for (const fs::path& at : {list, picture}) {
        SCOPED_TRACE(at.filename().string());
        fs::remove(list);
        fs::remove(picture);
        // At the list's save, its temporary file complete: the first save's last moment.
        os::TSafeWriteFaults faults;
        bool made = false;
        faults.before_check = [&] {
            if (!made) {
                fs::remove(at);
                made = ::mkfifo(at.c_str(), 0600) == 0;
            }
        };
        JobResult r;
        {
            const os::TSafeWriteFaultScope scope(faults);
            r = RunJob(Options({"light"}));
        }
        ASSERT_TRUE(made);
        EXPECT_EQ(r.status, conc_job::exit_failed);
        const std::string refused =
            "qxconc: cannot save " + at.string() + ": it is not a regular file\n";
        if (at == list) {
            EXPECT_EQ(r.err, refused);
            EXPECT_EQ(r.out, "");
            EXPECT_FALSE(fs::exists(picture));
        } else {
            EXPECT_EQ(r.err, refused + "qxconc: the list was saved as " + list.string() +
                                 "; its lines follow\n");
            EXPECT_TRUE(Holds(r.out, " hits, ")) << r.out;
            EXPECT_NE(LoadList(list), nullptr);
        }
        struct stat st {};
        ASSERT_EQ(::lstat(at.c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
    }
}

// An empty name is refused for the log as for the output folder, before the walk.
TEST_F(QxconcRun, AnEmptyNameIsRefusedForTheLogAsForTheOutputFolder) {
    WriteAll(dir / "texts" / "a.txt", "light\n");
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"--out", "", "texts", "light"}, "qxconc: no output folder \"\"\n"},
        {{"--log", "", "texts", "light"}, "qxconc: no log file \"\"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        const JobResult r = Run(c.args, dir);
        EXPECT_EQ(r.status, conc_job::exit_bad_input);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(fs::exists(dir / conc_job::ListFileName()));
    }
}

// A save refused by the system gives its reason; when only the picture fails, the list saved is
// named, its lines are printed, and the run still fails.
TEST_F(QxconcBadInput, AFailedSaveGivesTheSystemsReason) {
    const fs::path list = dir / conc_job::ListFileName();
    const fs::path picture = dir / conc_job::kPictureName;
    fs::create_directory(list);
    JobResult r = RunJob(Options({"light"}));
    EXPECT_EQ(r.status, conc_job::exit_failed);
    EXPECT_TRUE(Holds(r.err, "cannot save " + list.string() + ": ")) << r.err;
    EXPECT_TRUE(Holds(r.err, "Is a directory")) << r.err;
    EXPECT_EQ(r.out, "");
    fs::remove(list);

    fs::create_directory(picture);
    r = RunJob(Options({"light"}));
    EXPECT_EQ(r.status, conc_job::exit_failed);
    EXPECT_TRUE(Holds(r.err, "cannot save " + picture.string() + ": ")) << r.err;
    EXPECT_TRUE(Holds(r.err, "Is a directory")) << r.err;
    EXPECT_TRUE(Holds(r.err, "the list was saved as " + list.string())) << r.err;
    EXPECT_TRUE(Holds(r.out, " hits, ")) << r.out;
    auto saved = LoadList(list);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(Lines(r.out).size(), static_cast<size_t>(saved->Count()) + 1);
    EXPECT_TRUE(fs::is_directory(picture));
}

// A second run into the same output folder waits, saying so, until the first has saved its
// list and its picture: each shows its own lines.
TEST_F(QxconcBadInput, ASecondRunIntoTheSameFolderWaitsForTheFirst) {
    const fs::path out = dir / "out";
    fs::create_directories(out);
    WriteAll(dir / "ta" / "a.txt", "alpha one");
    WriteAll(dir / "tb" / "b.txt", "beta two");
    // Each run writes what it shows to files of its own. The save pauses_at (1 the list's, 2
    // the picture's, 0 none) waits, its temporary file complete, until told to go on.
    const auto start = [&](const char* name, const char* texts, const char* word, int pauses_at,
                           int ready, int go) {
        const pid_t child = ::fork();
        if (child != 0)
            return child;
        std::FILE* o = std::fopen((dir / (std::string(name) + ".out")).c_str(), "w");
        std::FILE* e = std::fopen((dir / (std::string(name) + ".err")).c_str(), "w");
        std::setvbuf(e, nullptr, _IONBF, 0);
        os::TSafeWriteFaults wait;
        int reached = 0;
        wait.before_check = [&] {
            char c = 0;
            if (++reached == pauses_at && (::write(ready, "x", 1) != 1 || ::read(go, &c, 1) != 1))
                ::_exit(3);
        };
        os::TSafeWriteFaultScope scope(wait);
        const int status = conc_job::Run(JobOptions(dir / texts, out, {word}), o, e);
        std::fclose(o);
        std::fclose(e);
        ::_exit(status);
    };
    for (const int pauses_at : {1, 2}) {
        SCOPED_TRACE(pauses_at == 1 ? "the list's save" : "the picture's save");
        for (const char* f : {"first.out", "first.err", "second.out", "second.err"})
            fs::remove(dir / f);
        int ready[2], go[2];
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(go), 0);
        const pid_t first = start("first", "ta", "alpha", pauses_at, ready[1], go[0]);
        char c = 0;
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
        const pid_t second = start("second", "tb", "beta", 0, -1, -1);
        bool waiting = false;
        for (int i = 0; i < 1000 && !waiting; ++i) {
            waiting = Holds(ReadAll(dir / "second.err"), "waiting for another run");
            if (!waiting)
                ::usleep(10000);
        }
        EXPECT_TRUE(waiting) << ReadAll(dir / "second.err");
        int status = 0;
        EXPECT_EQ(::waitpid(second, &status, WNOHANG), 0) << "the second run did not wait";
        ASSERT_EQ(::write(go[1], "x", 1), 1);
        ASSERT_EQ(::waitpid(first, &status, 0), first);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == conc_job::exit_ok) << status;
        ASSERT_EQ(::waitpid(second, &status, 0), second);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == conc_job::exit_ok) << status;
        for (int fd : {ready[0], ready[1], go[0], go[1]})
            ::close(fd);
        const std::string a = ReadAll(dir / "first.out"), b = ReadAll(dir / "second.out");
        EXPECT_TRUE(Holds(a, "alpha") && !Holds(a, "beta")) << a;
        EXPECT_TRUE(Holds(a, "1 files, 2 words, 1 hits")) << a;
        EXPECT_TRUE(Holds(b, "beta") && !Holds(b, "alpha")) << b;
        EXPECT_FALSE(Holds(ReadAll(dir / "first.err"), "waiting")) << ReadAll(dir / "first.err");
    }
}

// Once its list is loaded back and its picture saved, a run holds no other: a second run into
// the same output folder goes on while the first one's lines wait for their reader.
TEST_F(QxconcBadInput, ASecondRunIsNotHeldWhileTheFirstPrints) {
    const fs::path out = dir / "out";
    fs::create_directories(out);
    WriteAll(dir / "ta" / "a.txt", "alpha one");
    WriteAll(dir / "tb" / "b.txt", "beta two");
    int printing[2], go[2];
    ASSERT_EQ(::pipe(printing), 0);
    ASSERT_EQ(::pipe(go), 0);
    // The first run's output stream, whose first write waits until the test says go.
    struct TSlowReader {
        int printing, go, fd;
        bool told = false;
    };
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        TSlowReader slow{printing[1], go[0],
                         ::open((dir / "first.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)};
        cookie_io_functions_t io{};
        io.write = [](void* cookie, const char* bytes, size_t n) -> ssize_t {
            auto& s = *static_cast<TSlowReader*>(cookie);
            char c = 0;
            if (!s.told && (::write(s.printing, "x", 1) != 1 || ::read(s.go, &c, 1) != 1))
                ::_exit(3);
            s.told = true;
            return ::write(s.fd, bytes, n);
        };
        std::FILE* o = ::fopencookie(&slow, "w", io);
        std::FILE* e = std::fopen((dir / "first.err").c_str(), "w");
        const int status = conc_job::Run(JobOptions(dir / "ta", out, {"alpha"}), o, e);
        std::fclose(o);
        std::fclose(e);
        ::_exit(status);
    }
    char c = 0;
    ASSERT_EQ(::read(printing[0], &c, 1), 1);
    const pid_t second = ::fork();
    ASSERT_GE(second, 0);
    if (second == 0) {
        std::FILE* o = std::fopen((dir / "second.out").c_str(), "w");
        std::FILE* e = std::fopen((dir / "second.err").c_str(), "w");
        const int status = conc_job::Run(JobOptions(dir / "tb", out, {"beta"}), o, e);
        std::fclose(o);
        std::fclose(e);
        ::_exit(status);
    }
    int status = 0;
    pid_t done = 0;
    for (int i = 0; i < 2000 && done == 0; ++i) {
        done = ::waitpid(second, &status, WNOHANG);
        if (done == 0)
            ::usleep(10000);
    }
    EXPECT_EQ(done, second) << "the second run is held by the first one's reader";
    ASSERT_EQ(::write(go[1], "x", 1), 1);
    if (done != second) {
        ASSERT_EQ(::waitpid(second, &status, 0), second);
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == conc_job::exit_ok) << status;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == conc_job::exit_ok) << status;
    for (int fd : {printing[0], printing[1], go[0], go[1]})
        ::close(fd);
    const std::string a = ReadAll(dir / "first.out"), b = ReadAll(dir / "second.out");
    EXPECT_TRUE(Holds(a, "alpha") && Holds(a, "1 files, 2 words, 1 hits")) << a;
    EXPECT_TRUE(Holds(b, "beta") && Holds(b, "1 files, 2 words, 1 hits")) << b;
    EXPECT_EQ(ReadAll(dir / "second.err"), "");
}

// A list or a picture replaced keeps its permission bits, never the set-id and sticky bits; a
// new one, or one that replaces a link, gets a new file's.
TEST_F(QxconcBadInput, AReplacedListOrPictureKeepsItsPermissionBits) {
    const fs::path list = dir / conc_job::ListFileName();
    const fs::path picture = dir / conc_job::kPictureName;
    const auto mode = [](const fs::path& p) {
        struct stat st {};
        EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
        EXPECT_TRUE(S_ISREG(st.st_mode)) << p;
        return st.st_mode & 07777;
    };
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ASSERT_EQ(RunJob(Options({"light"})).status, conc_job::exit_ok);
    EXPECT_EQ(mode(list), 0666 & ~mask);
    EXPECT_EQ(mode(picture), 0666 & ~mask);
    const struct {
        mode_t list, picture;     // before the run
        mode_t listKept, picKept; // after it
    } cases[] = {
        {0600, 0640, 0600, 0640},   {0604, 0400, 0604, 0400},   {04755, 02775, 0755, 0775},
        {01644, 06711, 0644, 0711}, {07777, 04000, 0777, 0000},
    };
    for (const auto& c : cases) {
        char modes[32];
        std::snprintf(modes, sizeof modes, "list %04o, picture %04o", c.list, c.picture);
        SCOPED_TRACE(modes);
        ASSERT_EQ(::chmod(list.c_str(), c.list), 0);
        std::ofstream(picture, std::ios::trunc) << "the old picture";
        ASSERT_EQ(::chmod(picture.c_str(), c.picture), 0);
        ASSERT_EQ(RunJob(Options({"light"})).status, conc_job::exit_ok);
        EXPECT_EQ(mode(list), c.listKept);
        EXPECT_EQ(mode(picture), c.picKept);
        ASSERT_EQ(::chmod(picture.c_str(), 0600), 0);
        EXPECT_NE(ReadAll(picture), "the old picture");
    }
    // Links at the names are replaced by files with a new file's mode; what they lead to keeps
    // its own mode and bytes.
    const fs::path open = dir / "else" / "open.txt", suid = dir / "else" / "suid";
    WriteAll(open, "open");
    WriteAll(suid, "suid");
    ASSERT_EQ(::chmod(open.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(suid.c_str(), 04755), 0);
    for (const bool swap : {false, true}) {
        SCOPED_TRACE(swap ? "list to the set-id file" : "list to the open file");
        fs::remove(list);
        fs::remove(picture);
        fs::create_symlink(swap ? suid : open, list);
        fs::create_symlink(swap ? open : suid, picture);
        ASSERT_EQ(RunJob(Options({"light"})).status, conc_job::exit_ok);
        EXPECT_EQ(mode(list), 0666 & ~mask);
        EXPECT_EQ(mode(picture), 0666 & ~mask);
        EXPECT_NE(LoadList(list), nullptr);
        EXPECT_EQ(mode(open), 0666u);
        EXPECT_EQ(mode(suid), 04755u);
        EXPECT_EQ(ReadAll(open), "open");
        EXPECT_EQ(ReadAll(suid), "suid");
    }
}

// A kept mode without the owner's read still lets the run load back what it saved: the list
// keeps that mode, and its lines are printed. The user's own list that it may not write either
// (0000) is not replaced: the run ends with the reason, the old list as it was.
TEST_F(QxconcBadInput, AListKeptWithoutTheOwnersReadIsStillLoadedBack) {
    const fs::path texts = dir / "texts", out = dir / "out";
    WriteAll(texts / "a.txt", "light and shade\n");
    fs::create_directories(out);
    fs::permissions(dir, fs::perms(0755));
    fs::permissions(out, fs::perms(0777));
    const fs::path list = out / conc_job::ListFileName();
    for (const mode_t kept : {0200, 0000, 0244, 0377}) {
        char what[16];
        std::snprintf(what, sizeof what, "%04o", kept);
        SCOPED_TRACE(what);
        fs::remove(list);
        WriteAll(list, "the old list");
        // The list of the user the run is.
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(list.c_str(), 65534, 65534), 0);
        }
        ASSERT_EQ(::chmod(list.c_str(), kept), 0);
        const TChildJob run =
            RunJobInChild(AsAnotherUserThanRoot, JobOptions(texts, out, {"light"}));
        if (!run.prepared)
            GTEST_SKIP() << "cannot run as a user other than root";
        ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
        if ((kept & S_IWUSR) == 0) {
            EXPECT_EQ(run.r.status, conc_job::exit_failed);
            EXPECT_EQ(run.r.err, "qxconc: --out \"" + out.string() + "\": its " +
                                     conc_job::ListFileName() + " is read-only (mode " + what +
                                     "); the run would not replace it\n");
            ASSERT_EQ(::chmod(list.c_str(), 0600), 0);
            EXPECT_EQ(ReadAll(list), "the old list");
            continue;
        }
        EXPECT_EQ(run.r.status, conc_job::exit_ok) << run.r.err;
        EXPECT_EQ(run.r.err, "");
        EXPECT_TRUE(Holds(run.r.out, "light  and shade")) << run.r.out;
        EXPECT_TRUE(Holds(run.r.out, "1 files, 3 words, 1 hits")) << run.r.out;
        struct stat st {};
        ASSERT_EQ(::lstat(list.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, kept);
        ASSERT_EQ(::chmod(list.c_str(), 0600), 0);
        const auto back = LoadList(list);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->Count(), 1);
    }
}

// A list the user made read-only is not replaced: run as that user, the run ends with the
// reason, the old list and picture as they were.
TEST_F(QxconcBadInput, AListTheUserMayNotWriteIsNotReplaced) {
    const fs::path texts = dir / "texts", out = dir / "out";
    WriteAll(texts / "a.txt", "light and shade\n");
    fs::create_directories(out);
    fs::permissions(dir, fs::perms(0755));
    const fs::path list = out / conc_job::ListFileName(), picture = out / conc_job::kPictureName;
    WriteAll(list, "the old list");
    WriteAll(picture, "the old picture");
    if (::geteuid() == 0) {
        for (const fs::path& p : {out, list, picture})
            ASSERT_EQ(::chown(p.c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(::chmod(out.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(list.c_str(), 0444), 0);
    const TChildJob run = RunJobInChild(AsAnotherUserThanRoot, JobOptions(texts, out, {"light"}));
    if (!run.prepared)
        GTEST_SKIP() << "cannot run as a user other than root";
    ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
    EXPECT_EQ(run.r.status, conc_job::exit_failed);
    EXPECT_EQ(run.r.err, "qxconc: --out \"" + out.string() + "\": its " + conc_job::ListFileName() +
                             " is read-only (mode 0444); the run would not replace it\n");
    EXPECT_EQ(ReadAll(list), "the old list");
    EXPECT_EQ(ReadAll(picture), "the old picture");
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 2)
        << "a temporary file was left";
}

// A list or picture the run may not replace is refused before the walk, with what it is, exit
// 1: no progress bar, no lines, the old files as they were. As another user than root, so that
// the permission bits count; the files are that user's unless a row says they are root's.
TEST_F(QxconcBadInput, AFileTheRunMayNotReplaceIsRefusedBeforeTheWalk) {
    const fs::path texts = dir / "texts", out = dir / "out";
    WriteAll(texts / "a.txt", "light and shade\n");
    fs::create_directories(out);
    fs::permissions(dir, fs::perms(0755));
    const fs::path list = out / conc_job::ListFileName(), picture = out / conc_job::kPictureName;
    const std::string refused = "qxconc: --out \"" + out.string() + "\": its ";
    const std::string wouldNot = "; the run would not replace it\n";
    const struct {
        const char* what;
        mode_t list, picture; // 0 with fifo: a FIFO at that name
        bool fifo;
        bool rootsList; // the list is root's, where the test runs as root
        std::string err;
    } cases[] = {
        {"a read-only list", 0444, 0644, false, false,
         refused + "concordance.cnc is read-only (mode 0444)" + wouldNot},
        {"a list without the owner's write", 0400, 0644, false, false,
         refused + "concordance.cnc is read-only (mode 0400)" + wouldNot},
        {"a list of mode 0000", 0000, 0644, false, false,
         refused + "concordance.cnc is read-only (mode 0000)" + wouldNot},
        {"root's list", 0644, 0644, false, true,
         refused + "concordance.cnc belongs to another user and may not be written" + wouldNot},
        {"a read-only picture beside a writable list", 0644, 0444, false, false,
         refused + "concordance.png is read-only (mode 0444)" + wouldNot},
        {"a FIFO at the picture's name", 0644, 0, true, false,
         refused + "concordance.png is not a regular file" + wouldNot},
        {"a FIFO at the list's name", 0, 0644, true, false,
         refused + "concordance.cnc is not a regular file" + wouldNot},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.rootsList && ::geteuid() != 0)
            continue; // another user's file cannot be made
        fs::remove(list);
        fs::remove(picture);
        for (const auto& [name, mode, old] : {std::tuple{list, c.list, "the old list"},
                                              std::tuple{picture, c.picture, "the old picture"}}) {
            if (c.fifo && mode == 0) {
                ASSERT_EQ(::mkfifo(name.c_str(), 0644), 0);
            } else {
                WriteAll(name, old);
            }
            if (::geteuid() == 0 && !(c.rootsList && name == list)) {
                ASSERT_EQ(::lchown(name.c_str(), 65534, 65534), 0);
            }
            ASSERT_EQ(::chmod(name.c_str(), mode == 0 && c.fifo ? 0644 : mode), 0);
        }
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(out.c_str(), 65534, 65534), 0);
        }
        conc_job::TOptions o = JobOptions(texts, out, {"light"});
        o.progress = true;
        const TChildJob run = RunJobInChild(AsAnotherUserThanRoot, o);
        if (!run.prepared)
            GTEST_SKIP() << "cannot run as a user other than root";
        ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
        EXPECT_EQ(run.r.status, conc_job::exit_failed);
        EXPECT_EQ(run.r.err, c.err);
        EXPECT_EQ(run.r.out, "");
        for (const auto& [name, old] :
             {std::pair{list, "the old list"}, std::pair{picture, "the old picture"}}) {
            struct stat st {};
            ASSERT_EQ(::lstat(name.c_str(), &st), 0);
            if (S_ISREG(st.st_mode)) {
                ASSERT_EQ(::chmod(name.c_str(), 0600), 0);
                EXPECT_EQ(ReadAll(name), old);
            }
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 2)
            << "a temporary file was left";
    }
}

// An immutable list, which not even root may replace, is refused before the walk for what it
// is, whatever its mode says.
TEST_F(QxconcBadInput, AnImmutableListIsRefusedBeforeTheWalkForWhatItIs) {
    const fs::path texts = dir / "texts", out = dir / "out";
    WriteAll(texts / "a.txt", "light and shade\n");
    fs::create_directories(out);
    const fs::path list = out / conc_job::ListFileName();
    WriteAll(list, "the old list");
    const qx_testing::TInodeFlag fixed(list, FS_IMMUTABLE_FL);
    if (!fixed.Made())
        GTEST_SKIP() << "files cannot be made immutable here";
    const JobResult r = RunJob(JobOptions(texts, out, {"light"}));
    EXPECT_EQ(r.status, conc_job::exit_failed);
    EXPECT_EQ(r.err, "qxconc: --out \"" + out.string() + "\": its " + conc_job::ListFileName() +
                         " is immutable or append-only; the run would not replace it\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(ReadAll(list), "the old list");
}

// Under a umask that leaves out the owner's write, the first run makes its list and picture
// without it, and the second refuses them before the walk.
TEST_F(QxconcBadInput, UnderAUmaskWithoutTheOwnersWriteTheSecondRunIsRefusedBeforeTheWalk) {
    const fs::path texts = dir / "texts", out = dir / "out";
    WriteAll(texts / "a.txt", "light and shade\n");
    fs::create_directories(out);
    fs::permissions(dir, fs::perms(0755));
    fs::permissions(out, fs::perms(0777));
    conc_job::TOptions o = JobOptions(texts, out, {"light"});
    o.progress = true;
    const TChildJob run = RunJobInChild(
        [] {
            ::umask(0277);
            return AsAnotherUserThanRoot();
        },
        [&] {
            const JobResult first = RunJob(o);
            if (first.status != conc_job::exit_ok || !Holds(first.out, "1 files, 3 words, 1 hits"))
                return JobResult{-2, first.out, first.err};
            return RunJob(o);
        });
    if (!run.prepared)
        GTEST_SKIP() << "cannot run as a user other than root";
    ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
    ASSERT_NE(run.r.status, -2) << "the first run: " << run.r.err << run.r.out;
    EXPECT_EQ(run.r.status, conc_job::exit_failed);
    EXPECT_EQ(run.r.err, "qxconc: --out \"" + out.string() +
                             "\": its concordance.cnc is read-only (mode 0400); the run would "
                             "not replace it\n");
    EXPECT_EQ(run.r.out, "");
}

// A new list under a umask that leaves it without the owner's read is loaded back all the same,
// and has the umask's mode from the moment it is placed, also where the run ends there.
TEST_F(QxconcBadInput, ANewListUnderAUmaskWithoutTheOwnersReadIsStillLoadedBack) {
    const fs::path texts = dir / "texts", out = dir / "out";
    WriteAll(texts / "a.txt", "light and shade\n");
    fs::create_directories(out);
    fs::permissions(dir, fs::perms(0755));
    fs::permissions(out, fs::perms(0777));
    const fs::path list = out / conc_job::ListFileName();
    for (const mode_t mask : {0477, 0577}) {
        char what[16];
        std::snprintf(what, sizeof what, "umask %04o", mask);
        SCOPED_TRACE(what);
        fs::remove(list);
        fs::remove(out / conc_job::kPictureName);
        const TChildJob run = RunJobInChild(
            [mask] {
                ::umask(mask);
                return AsAnotherUserThanRoot();
            },
            JobOptions(texts, out, {"light"}));
        if (!run.prepared)
            GTEST_SKIP() << "cannot run as a user other than root";
        ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
        EXPECT_EQ(run.r.status, conc_job::exit_ok) << run.r.err;
        EXPECT_EQ(run.r.err, "");
        EXPECT_TRUE(Holds(run.r.out, "light  and shade")) << run.r.out;
        struct stat st {};
        ASSERT_EQ(::lstat(list.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask);
        ASSERT_EQ(::chmod(list.c_str(), 0600), 0);
        const auto back = LoadList(list);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->Count(), 1);

        // A run ended while it loads its list back leaves the list with the umask's bits: no bit
        // was lent to the file placed.
        fs::remove(list);
        const TChildJob stopped = RunJobInChild(
            [mask] {
                ::umask(mask);
                const rlimit noCore{0, 0};
                return ::setrlimit(RLIMIT_CORE, &noCore) == 0 && AsAnotherUserThanRoot();
            },
            [&] {
                const conc_list::TPlacedStepHook stop(conc_list::placed_loading_back,
                                                      [] { ::raise(SIGTERM); });
                return RunJob(JobOptions(texts, out, {"light"}));
            });
        EXPECT_TRUE(WIFSIGNALED(stopped.status) && WTERMSIG(stopped.status) == SIGTERM)
            << stopped.status;
        ASSERT_EQ(::lstat(list.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask);
        for (const auto& e : fs::directory_iterator(out))
            EXPECT_FALSE(
                os::IsSafeWriteTemporaryName(rtl::Utf8ToString(e.path().filename().string())))
                << e.path();
    }
}

// As root, a list and a picture replaced over another user's keep that user as their owner,
// with their group and permission bits.
TEST_F(QxconcBadInput, AsRootAReplacedListOrPictureKeepsItsOwner) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root";
    const fs::path list = dir / conc_job::ListFileName();
    const fs::path picture = dir / conc_job::kPictureName;
    WriteAll(list, "the old list");
    WriteAll(picture, "the old picture");
    for (const fs::path& p : {list, picture}) {
        ASSERT_EQ(::chown(p.c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chmod(p.c_str(), 0600), 0);
    }
    ASSERT_EQ(RunJob(Options({"light"})).status, conc_job::exit_ok);
    for (const fs::path& p : {list, picture}) {
        SCOPED_TRACE(p.string());
        struct stat st {};
        ASSERT_EQ(::lstat(p.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_gid, 65534u);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
    }
    EXPECT_NE(ReadAll(picture), "the old picture");
    EXPECT_NE(LoadList(list), nullptr);
}

// An output folder no file can be made in is refused before the search, with the system's
// reason, and nothing is written.
TEST_F(QxconcBadInput, AnOutputFolderThatCannotBeWrittenIsRefusedBeforeTheSearch) {
    const fs::path texts = dir / "texts", out = dir / "out";
    WriteAll(texts / "a.txt", "light\n");
    static const char binary[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0light";
    WriteAll(texts / "b.txt", std::string(binary, sizeof binary - 1)); // a search says so
    fs::create_directories(out);
    fs::permissions(dir, fs::perms(0755));
    const struct {
        fs::perms mode;
        const char* what;
    } cases[] = {
        {fs::perms(0555), "not writable"},
        {fs::perms(0666), "not searchable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::permissions(out, c.mode);
        // Root may write in every folder: the run is another user's then.
        const TChildJob run =
            RunJobInChild(AsAnotherUserThanRoot, JobOptions(texts, out, {"light"}));
        fs::permissions(out, fs::perms(0777));
        if (!run.prepared)
            GTEST_SKIP() << "cannot run as a user other than root";
        ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
        EXPECT_EQ(run.r.status, conc_job::exit_failed);
        EXPECT_EQ(run.r.err, "qxconc: output folder \"" + out.string() +
                                 "\": no file can be made in it: Permission denied\n");
        EXPECT_EQ(run.r.out, "");
        EXPECT_TRUE(fs::is_empty(out));
    }
    // Writable and searchable: the run saves there.
    const TChildJob run = RunJobInChild(AsAnotherUserThanRoot, JobOptions(texts, out, {"light"}));
    ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
    EXPECT_EQ(run.r.status, conc_job::exit_ok) << run.r.err;
}

TEST_F(QxconcBadInput, AFullDiskLeavesTheOldListAsItWas) {
    const fs::path old = dir / conc_job::ListFileName();
    std::ofstream(old) << "the old list";
    os::TSafeWriteFaults full, no_rename;
    full.fail_write = 1;
    no_rename.fail_rename = 1;
    for (const os::TSafeWriteFaults& f : {full, no_rename}) {
        os::TSafeWriteFaultScope faults(f);
        const JobResult r = RunJob(Options({"light"}));
        EXPECT_EQ(r.status, conc_job::exit_failed);
        EXPECT_NE(r.err.find("cannot save " + old.string()), std::string::npos) << r.err;
        if (f.fail_write != 0) {
            EXPECT_TRUE(Holds(r.err, "No space left on device")) << r.err;
        }
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(ReadAll(old), "the old list");
        EXPECT_EQ(OutputFiles(), std::vector<std::string>{old.filename().string()});
    }
}

// A name or a word typed that is not UTF-8 would name another file, or search for another
// word, once made a String: it is refused, its bad bytes escaped and the offset of the first
// given, and nothing is written.
TEST_F(QxconcBadInput, ATypedNameThatIsNotUtf8IsRefused) {
    const fs::path bad = dir / (std::string("bad\xff") + "dir");
    const std::string shown = dir.string() + "/bad\\xffdir";
    const std::string at = " (its byte at offset " + std::to_string(dir.string().size() + 4) + ")";
    const fs::path texts = dir / "texts", out = dir / "out";
    WriteAll(bad / "a.txt", "light\n");
    // The word a search for "caf\xe9" would find.
    WriteAll(texts / "a.txt", "light caf\xef\xbf\xbd\n");
    fs::create_directories(out);
    const struct {
        const char* name;
        std::string folder, out, log;
        std::string message;
        std::vector<std::string> words = {"light"};
    } cases[] = {
        {"FOLDER", bad.string(), out.string(), "",
         "folder \"" + shown + "\": its name is not valid UTF-8" + at},
        {"--out", texts.string(), bad.string(), "",
         "output folder \"" + shown + "\": its name is not valid UTF-8" + at},
        {"--log", texts.string(), out.string(), (bad / "run.log").string(),
         "log file \"" + shown + "/run.log\": its name is not valid UTF-8" + at},
        {"a search word",
         texts.string(),
         out.string(),
         "",
         "search word \"caf\\xe9\": it is not valid UTF-8 (its byte at offset 3)",
         {"light", "caf\xe9"}},
        {"a lone byte",
         texts.string(),
         out.string(),
         "",
         "search word \"\\xff\": it is not valid UTF-8 (its byte at offset 0)",
         {"\xff"}},
        {"a context word",
         texts.string(),
         out.string(),
         "",
         "search word \"light context:=caf\\xe9\": it is not valid UTF-8 (its byte at offset "
         "18)",
         {"light context:=caf\xe9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        conc_job::TOptions o = Options(c.words);
        o.folder = c.folder;
        o.out = c.out;
        o.log = c.log;
        const JobResult r = RunJob(o);
        EXPECT_EQ(r.status, conc_job::exit_bad_input);
        EXPECT_EQ(r.err, "qxconc: " + c.message + "\n");
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(fs::is_empty(out));
        EXPECT_EQ(std::distance(fs::directory_iterator(bad), fs::directory_iterator()), 1);
    }
}

// The last word of a text counts whether or not a line break follows it.
TEST_F(QxconcBadInput, ATextsLastWordIsAHitWithoutAFinalLineBreak) {
    const struct {
        const char* text;
        const char* summary;
    } cases[] = {
        {"light", "1 files, 1 words, 1 hits"},   {"let there be light", "1 files, 4 words, 1 hits"},
        {"light\n", "1 files, 1 words, 1 hits"}, {"light and light", "1 files, 3 words, 2 hits"},
        {"lights", "1 files, 1 words, 0 hits"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const fs::path texts = dir / "texts";
        fs::remove_all(texts);
        fs::create_directories(texts);
        std::ofstream(texts / "a.txt", std::ios::binary) << c.text;
        conc_job::TOptions o = Options({"light"});
        o.folder = texts.string();
        const JobResult r = RunJob(o);
        ASSERT_EQ(r.status, conc_job::exit_ok) << r.err;
        EXPECT_NE(r.out.find(c.summary), std::string::npos) << r.out;
    }
    // The hit at the very end keeps its position and its context.
    auto list = LoadList(dir / conc_job::ListFileName());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Count(), 0);
    std::ofstream(dir / "texts" / "a.txt", std::ios::binary) << "let there be light";
    conc_job::TOptions o = Options({"light"});
    o.folder = (dir / "texts").string();
    ASSERT_EQ(RunJob(o).status, conc_job::exit_ok);
    list = LoadList(dir / conc_job::ListFileName());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(list->Entry(0)->position, 13);
    EXPECT_EQ(list->Entry(0)->hit, u"light");
    EXPECT_EQ(list->Entry(0)->left, u"let there be ");
    EXPECT_EQ(list->Entry(0)->right, u"");
}

// Only what exists or a plain path is taken for the folder; other first words, "/"
// alternatives included, are search words.
TEST(QxconcArguments, TheFolderIsAFolderOrAPath) {
    const std::string existing = ::testing::TempDir();
    const std::string standard = conc_job::TOptions{}.folder;
    // A link that leads nowhere names something: it is the folder, which the run then refuses.
    // Named without a slash, from the folder it lies in, so that only its entry tells.
    const qx_testing::TempFolder temp("qxconc_arguments_");
    fs::create_symlink(temp.Dir() / "nothing", temp.Dir() / "dangling");
    const std::string dangling = "dangling";
    struct TBack {
        fs::path cwd = fs::current_path();
        ~TBack() { fs::current_path(cwd); }
    } back;
    fs::current_path(temp.Dir());
    const struct {
        std::vector<std::string> args;
        std::string folder;
        std::vector<std::string> words;
    } cases[] = {
        {{"light/dark", "night"}, standard, {"light/dark", "night"}},
        {{"light/dark"}, standard, {"light/dark"}},
        {{"a/b/c", "x"}, standard, {"a/b/c", "x"}},
        {{existing, "light"}, existing, {"light"}},
        {{"/no/such/folder", "light"}, "/no/such/folder", {"light"}},
        {{"./texts", "light"}, "./texts", {"light"}},
        {{"../texts", "light"}, "../texts", {"light"}},
        {{"texts/", "light"}, "texts/", {"light"}},
        {{"light", "dark"}, standard, {"light", "dark"}},
        {{"--out", existing, "light"}, standard, {"light"}},
        // "--" ends the options: the folder and the words follow it as they are.
        {{"--", "light"}, standard, {"light"}},
        {{"--sort", "POS", "--", existing, "-alpha", "--beta", "--"},
         existing,
         {"-alpha", "--beta", "--"}},
        {{"--", "--out", "x"}, standard, {"--out", "x"}},
        {{dangling, "light"}, dangling, {"light"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        conc_job::TOptions o;
        std::string error;
        ASSERT_TRUE(conc_job::ParseArguments(c.args, o, error)) << error;
        EXPECT_EQ(o.folder, c.folder);
        EXPECT_EQ(o.words, c.words);
        // Only a folder left out is the default's (the run says so).
        EXPECT_EQ(o.default_folder, c.folder == standard);
    }
}

// Before "--", an argument that begins with "-" is an option: -h and --help ask for the usage,
// any other unknown is refused; an option's value and "-" alone are taken as they are.
TEST(QxconcArguments, AnArgumentThatBeginsWithADashIsAnOption) {
    const struct {
        std::vector<std::string> args;
        std::string error; // "" where the arguments are taken
        bool usage;
        std::vector<std::string> words;
        std::string out;
    } cases[] = {
        {{"-h"}, "", true, {}, "."},
        {{"--help"}, "", true, {}, "."},
        {{"light", "-h"}, "", true, {}, "."},
        {{"-o", "out", "light"}, "unknown option -o", false, {}, "."},
        {{"light", "-x"}, "unknown option -x", false, {}, "."},
        {{"light", "-\x01"}, "unknown option -\\x01", false, {}, "."},
        {{"--out", "-x", "light"}, "", false, {"light"}, "-x"},
        {{"--sort", "-h", "light"}, "", false, {"light"}, "."},
        {{"light", "-"}, "", false, {"light", "-"}, "."},
        {{"light", "--", "-h", "-x"}, "", false, {"light", "-h", "-x"}, "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        conc_job::TOptions o;
        std::string error;
        const bool taken = conc_job::ParseArguments(c.args, o, error);
        EXPECT_EQ(taken, c.error.empty());
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(o.usage, c.usage);
        if (taken && !c.usage) {
            EXPECT_EQ(o.words, c.words);
            EXPECT_EQ(o.out, c.out);
        }
    }
}

// Before "--", a search word with "/" that names something, or has a path's form, is refused:
// it is a second folder, not a word. A word without "/", and any word after "--", is a word.
TEST(QxconcArguments, ASecondFolderIsRefusedAsAWord) {
    const qx_testing::TempFolder temp("qxconc_arguments_");
    fs::create_directories(temp.Dir() / "a" / "texts");
    fs::create_directories(temp.Dir() / "b" / "texts");
    fs::create_directories(temp.Dir() / "texts");
    WriteAll(temp.Dir() / "b" / "file.txt", "light\n");
    fs::create_symlink(temp.Dir() / "nothing", temp.Dir() / "b" / "dangling");
    fs::create_symlink(temp.Dir() / "a", temp.Dir() / "b" / "linked");
    struct TBack {
        fs::path cwd = fs::current_path();
        ~TBack() { fs::current_path(cwd); }
    } back;
    fs::current_path(temp.Dir());
    const std::string tail =
        "; give one FOLDER, then the words (a word after -- is taken as it is)";
    const struct {
        std::vector<std::string> args;
        std::string error; // "" where the arguments are taken
        std::vector<std::string> words;
    } cases[] = {
        {{"a/texts", "b/texts", "alpha"}, "search word \"b/texts\" names a folder" + tail, {}},
        {{"a/texts", "alpha", "b/linked"}, "search word \"b/linked\" names a folder" + tail, {}},
        {{"a/texts", "b/file.txt"}, "search word \"b/file.txt\" names a file" + tail, {}},
        {{"a/texts", "b/dangling"}, "search word \"b/dangling\" names a file" + tail, {}},
        {{"a/texts", "./none"}, "search word \"./none\" has the form of a path" + tail, {}},
        {{"a/texts", "../none"}, "search word \"../none\" has the form of a path" + tail, {}},
        {{"a/texts", "/no/such"}, "search word \"/no/such\" has the form of a path" + tail, {}},
        {{"a/texts", "no/such/"}, "search word \"no/such/\" has the form of a path" + tail, {}},
        {{"a/texts", "/"}, "search word \"/\" names a folder" + tail, {}},
        // The folder left out, the first word names nothing; the next is still refused.
        {{"light/dark", "b/texts"}, "search word \"b/texts\" names a folder" + tail, {}},
        {{"--out", ".", "a/texts", "x", "--", "b/texts"}, "", {"x", "b/texts"}},
        {{"a/texts", "light/dark", "texts"}, "", {"light/dark", "texts"}},
        {{"--", "a/texts", "b/texts", "./x"}, "", {"b/texts", "./x"}},
        {{"a/texts", "a/"}, "search word \"a/\" names a folder" + tail, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1]);
        conc_job::TOptions o;
        std::string error;
        EXPECT_EQ(conc_job::ParseArguments(c.args, o, error), c.error.empty());
        EXPECT_EQ(error, c.error);
        if (c.error.empty()) {
            EXPECT_EQ(o.words, c.words);
        }
    }
}

// Lost output fails the run with a message.
TEST_F(QxconcBadInput, LostOutputFailsTheRun) {
    const fs::path texts = dir / "texts";
    fs::create_directories(texts);
    std::ofstream(texts / "a.txt") << "light\n";
    conc_job::TOptions o = Options({"light"});
    o.folder = texts.string();
    o.out = (dir / "out").string();
    fs::create_directories(o.out);

    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(conc_job::Run(o, full, err), conc_job::exit_failed);
    std::fclose(full);
    const std::string message = Slurp(err);
    std::fclose(err);
    EXPECT_NE(message.find("cannot write the concordance lines: No space left on device"),
              std::string::npos)
        << message;
}

// A --log that is neither a file nor a device is refused before the walk, without opening or
// making it; one that cannot be written fails the run with the system's reason.
TEST_F(QxconcBadInput, ALogThatIsNoFileOrCannotBeWrittenStopsTheRun) {
    const fs::path texts = dir / "texts", out = dir / "out";
    WriteAll(texts / "a.txt", "light\n");
    static const char binary[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0light";
    WriteAll(texts / "b.txt", std::string(binary, sizeof binary - 1)); // a search says so
    const fs::path fifo = dir / "fi\x1b"
                                "fo.log",
                   folder = dir / "log.d";
    const std::string fifoShown = dir.string() + "/fi\\x1bfo.log";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directories(folder);
    fs::create_symlink(fifo, dir / "to-fifo.log");
    const fs::path logFile = dir / "kept" / "run.log";
    WriteAll(logFile, "");
    fs::create_symlink(logFile, dir / "to-file.log");
    // A reader, so that a run that opens the FIFO would not block but write into it.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const struct {
        std::string log;
        int status;
        std::string message; // the whole error stream, or "" for none
    } cases[] = {
        {fifo.string(), conc_job::exit_bad_input,
         "--log \"" + fifoShown + "\": it is not a regular file"},
        {(dir / "to-fifo.log").string(), conc_job::exit_bad_input,
         "--log \"" + (dir / "to-fifo.log").string() + "\": it is not a regular file"},
        {folder.string(), conc_job::exit_bad_input,
         "--log \"" + folder.string() + "\": it is not a regular file"},
        {"/dev/full", conc_job::exit_failed,
         "cannot write the log file \"/dev/full\": No space left on device"},
        {(dir / "no-folder" / "run.log").string(), conc_job::exit_failed,
         "cannot write the log file \"" + (dir / "no-folder" / "run.log").string() +
             "\": No such file or directory"},
        {"/dev/null", conc_job::exit_ok, ""},
        {(dir / "to-file.log").string(), conc_job::exit_ok, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        fs::remove_all(out);
        fs::create_directories(out);
        conc_job::TOptions o = JobOptions(texts, out, {"light"});
        o.log = c.log;
        const JobResult r = RunJob(o);
        EXPECT_EQ(r.status, c.status);
        if (c.status == conc_job::exit_ok) {
            EXPECT_TRUE(Holds(r.err, "skipping b.txt: not a text file")) << r.err;
            EXPECT_TRUE(Holds(r.out, "1 files, 1 words, 1 hits")) << r.out;
            continue;
        }
        EXPECT_EQ(r.err, "qxconc: " + c.message + "\n");
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(fs::is_empty(out));
    }
    // The log named through a link went to the file it leads to, the link left as it was.
    EXPECT_TRUE(fs::is_symlink(dir / "to-file.log"));
    EXPECT_NE(Decode(ReadAll(logFile), "UTF-16LE").find(u"qxconc"), std::u16string::npos)
        << ReadAll(logFile).size();
    char b = 0;
    EXPECT_LE(::read(reader, &b, 1), 0) << "the FIFO was written to";
    ::close(reader);
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_FALSE(fs::exists(dir / "no-folder"));
}

// A --log that is the list or the picture the run saves into --out would be written during
// the search and then replaced by the save (or be appended to an old list): it is refused
// before the walk, nothing written, whether it names the file by its folder and name (a list
// not made yet, --out reached through a link or left to the current folder) or by its device
// and inode (a link to the list, a hard link of it).
TEST_F(QxconcBadInput, ALogThatIsTheListOrThePictureIsRefused) {
    const fs::path texts = dir / "texts", out = dir / "out";
    WriteAll(texts / "a.txt", "light\n");
    const fs::path list = out / conc_job::ListFileName(), picture = out / conc_job::kPictureName;
    const struct {
        const char* name;
        bool old; // an old list and picture are in --out
        std::string log;
        const char* what;  // the file the log is refused as, or null where it is taken
        bool here = false; // the run is in --out, left to the current folder
    } cases[] = {
        {"the list", false, list.string(), "the list"},
        {"the picture", false, picture.string(), "the picture"},
        {"an old list", true, list.string(), "the list"},
        {"through a link to --out", false, (dir / "to-out" / "concordance.cnc").string(),
         "the list"},
        {"a link to a list not made", false, (dir / "to-list.log").string(), "the list"},
        {"a relative link to a list not made", false, (dir / "relative.log").string(), "the list"},
        {"a link to the list", true, (dir / "to-list.log").string(), "the list"},
        {"a hard link of the list", true, (dir / "hard.log").string(), "the list"},
        {"a hard link of the picture", true, (dir / "hard.log").string(), "the picture"},
        {"in the current folder", false, "concordance.png", "the picture", true},
        {"beside the list", true, (out / "run.log").string(), nullptr},
        {"the list's name in another folder", true, (dir / conc_job::ListFileName()).string(),
         nullptr},
        {"a copy of the list", true, (dir / "copy.log").string(), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* f : {"to-out", "to-list.log", "relative.log", "hard.log", "copy.log"})
            fs::remove(dir / f);
        fs::remove_all(out);
        fs::create_directories(out);
        fs::create_directory_symlink(out, dir / "to-out");
        fs::create_symlink(list, dir / "to-list.log");
        fs::create_symlink(fs::path("to-out") / conc_job::ListFileName(), dir / "relative.log");
        if (c.old) {
            WriteAll(list, "the old list");
            WriteAll(picture, "the old picture");
            fs::create_hard_link(std::string(c.what ? c.what : "") == "the picture" ? picture
                                                                                    : list,
                                 dir / "hard.log");
            fs::copy_file(list, dir / "copy.log");
        }
        conc_job::TOptions o = JobOptions(texts, out, {"light"});
        o.log = c.log;
        JobResult r;
        if (c.here) {
            o.out = ".";
            const TChildJob run = RunJobInChild([&] { return ::chdir(out.c_str()) == 0; }, o);
            ASSERT_TRUE(run.prepared);
            r = run.r;
        } else {
            r = RunJob(o);
        }
        if (c.what == nullptr) {
            EXPECT_EQ(r.status, conc_job::exit_ok) << r.err;
            EXPECT_EQ(ReadAll(list).substr(0, 4), std::string("$\0\0\0", 4)) << "the list saved";
            continue;
        }
        EXPECT_EQ(r.status, conc_job::exit_bad_input);
        EXPECT_EQ(r.err,
                  "qxconc: --log \"" + c.log + "\": it is " + c.what + " that the run saves\n");
        EXPECT_EQ(r.out, "");
        if (c.old) {
            EXPECT_EQ(ReadAll(list), "the old list");
            EXPECT_EQ(ReadAll(picture), "the old picture");
            EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 2);
        } else {
            EXPECT_TRUE(fs::is_empty(out));
        }
    }
}

void NoteFileSizeSignal(int) {}

// A log that reaches the file-size limit switches itself off: the list, where it fits, is
// saved and its lines printed, and the run fails with the log's message and reason, never
// ended by the signal. Where the list does not fit, its save says so. The caller's action for
// the signal is back once the run returns.
TEST_F(QxconcBadInput, ALogPastTheFileSizeLimitFailsTheRunWithoutEndingIt) {
    const fs::path texts = dir / "texts", out = dir / "out", log = dir / "run.log";
    for (int i = 0; i < 300; ++i)
        WriteAll(texts / ("t" + std::to_string(1000 + i) + ".txt"), "nothing to find here\n");
    WriteAll(texts / "a.txt", "light and shade\n");
    fs::create_directories(out);
    const fs::path list = out / conc_job::ListFileName(), picture = out / conc_job::kPictureName;
    conc_job::TOptions o = JobOptions(texts, out, {"light"});
    o.log = log.string();
    struct sigaction noted {
    }, before{};
    noted.sa_handler = NoteFileSizeSignal;
    ASSERT_EQ(::sigaction(SIGXFSZ, &noted, &before), 0);
    const JobResult whole = RunJob(o);
    struct sigaction after {};
    ::sigaction(SIGXFSZ, &before, &after);
    EXPECT_EQ(after.sa_handler, NoteFileSizeSignal);
    ASSERT_EQ(whole.status, conc_job::exit_ok) << whole.err;
    const auto size = [](const fs::path& p) { return static_cast<rlim_t>(fs::file_size(p)); };
    const rlim_t largest = std::max({size(list), size(picture), rlim_t{whole.out.size()}});
    ASSERT_GT(size(log), 2 * largest) << "the log is too small for the test";
    const struct {
        rlim_t limit;
        bool listFits;
    } cases[] = {{(largest + size(log)) / 2, true}, {size(list) / 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        fs::remove(log);
        fs::remove(list);
        fs::remove(picture);
        const TChildJob run = RunJobInChild(
            [&] {
                const rlimit limit{c.limit, RLIM_INFINITY};
                ::signal(SIGXFSZ, SIG_DFL);
                return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
            },
            o);
        ASSERT_TRUE(run.prepared);
        ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status;
        EXPECT_EQ(run.r.status, conc_job::exit_failed);
        EXPECT_LE(size(log), c.limit);
        if (!c.listFits) {
            EXPECT_EQ(run.r.err, "qxconc: cannot save " + list.string() + ": File too large\n");
            EXPECT_EQ(run.r.out, "");
            EXPECT_FALSE(fs::exists(list));
            continue;
        }
        EXPECT_EQ(run.r.err, "qxconc: the log file \"" + log.string() +
                                 "\" could not be written whole: File too large\n");
        EXPECT_TRUE(Holds(run.r.out, "light  and shade")) << run.r.out;
        EXPECT_TRUE(Holds(run.r.out, "301 files, 1203 words, 1 hits")) << run.r.out;
        const auto back = LoadList(list);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->Count(), 1);
        EXPECT_EQ(ReadPng(picture).width, static_cast<uint32_t>(conc_job::kPictureWidth));
    }
}

// The list file's start, byte for byte: the concordance tool's signature, no formulas, then
// the headings stream of a concordance list (type 10, sixteen headings, stream version 8).
TEST_F(QxconcBadInput, TheListFileStoresConcordanceHeadings) {
    const fs::path texts = dir / "texts";
    fs::create_directories(texts);
    std::ofstream(texts / "a.txt") << "light\n";
    conc_job::TOptions o = Options({"light"});
    o.folder = texts.string();
    ASSERT_EQ(RunJob(o).status, conc_job::exit_ok);

    std::string fixture;
    for (int32_t v : {36, 0, 0, 0}) // signature, screen resolution, height, width
        PutInt(fixture, v);
    const std::string type = "Concordance32";
    fixture += static_cast<char>(type.size());
    fixture += type + std::string(40 - type.size(), '\0');
    PutInt(fixture, 0);  // formulas
    PutInt(fixture, 16); // headings
    fixture += '\x0A';   // their list type: the concordance list
    PutInt(fixture, -8); // stream version
    PutInt(fixture, 16); // headings
    ASSERT_EQ(fixture.size(), 74u);
    const std::string file = ReadAll(dir / conc_job::ListFileName());
    ASSERT_GE(file.size(), fixture.size());
    EXPECT_EQ(file.substr(0, fixture.size()), fixture);

    auto list = LoadList(dir / conc_job::ListFileName());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GridHeadings()->flist_type, Wdef::lt_concordance_list);
    EXPECT_EQ(list->GridHeadings()->Count(), 16);
}

// --code-page takes a page the platform reads texts in, by number or name; any other is refused
// with the usage before the walk, and nothing is saved.
TEST(QxconcArguments, TheCodePageIsOneThePlatformReads) {
    const struct {
        std::vector<std::string> args;
        std::string error; // "" where the arguments are taken
        uint32_t page = 0;
        std::vector<std::string> words = {};
    } cases[] = {
        {{"--code-page", "936", "light"}, "", 936, {"light"}},
        {{"--code-page", "koi8-r", "light"}, "", 20866, {"light"}},
        {{"light", "--code-page", "1251"}, "", 1251, {"light"}},
        {{"--code-page", "1251", "--code-page", "874", "light"}, "", 874, {"light"}},
        {{"light"}, "", 0, {"light"}},
        {{"light", "--", "--code-page", "936"}, "", 0, {"light", "--code-page", "936"}},
        {{"light", "--code-page"}, "--code-page needs a value"},
        {{"--code-page", "99999", "light"},
         "--code-page \"99999\": not a code page of texts this program reads (give one such as "
         "936, 950, 932, 949, 1251, 874 or 28597, or GBK, Big5, Shift_JIS, EUC-KR, KOI8-R or "
         "ISO-8859-7)"},
        {{"--code-page", "54936", "light"}, "--code-page \"54936\": not a code page of texts"},
        {{"--code-page", "\x1b[31m", "light"}, "--code-page \"\\x1b[31m\": not a code page"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        conc_job::TOptions o;
        std::string error;
        const bool taken = conc_job::ParseArguments(c.args, o, error);
        EXPECT_EQ(taken, c.error.empty());
        EXPECT_TRUE(error.starts_with(c.error) && error.empty() == c.error.empty()) << error;
        if (taken) {
            EXPECT_EQ(o.code_page, c.page);
            EXPECT_EQ(o.words, c.words);
        }
    }
}

TEST_F(QxconcRun, ACodePageNotReadIsRefusedWithTheUsage) {
    WriteAll(dir / "texts" / "a.txt", "light\n");
    for (const char* page : {"99999", "54936", "GB18030", "65001"}) {
        SCOPED_TRACE(page);
        const JobResult r = Run({"--code-page", page, "texts", "light"}, dir);
        EXPECT_EQ(r.status, conc_job::exit_bad_input);
        EXPECT_TRUE(r.err.starts_with("qxconc: --code-page \"" + std::string(page) +
                                      "\": not a code page of texts this program reads ("))
            << r.err;
        EXPECT_TRUE(Holds(r.err, "\nusage: qxconc ")) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(fs::exists(dir / conc_job::ListFileName()));
    }
}

// What a text's page looks like is said as the text is read; that a word stands inside longer
// words, after the summary. The exit status is that of the run.
TEST_F(QxconcRun, TheNotesOfTheRunStandWhereTheyBelong) {
    WriteAll(dir / "texts" / "a.txt", "去北京。北京 \n");
    UErrorCode e = U_ZERO_ERROR;
    const std::u16string text = u"我们今天去了首都。北京，是中国的首都，也是一座很大的城市。";
    std::unique_ptr<UConverter, void (*)(UConverter*)> c(ucnv_open("GBK", &e), ucnv_close);
    ASSERT_TRUE(U_SUCCESS(e));
    std::string gbk(text.size() * 2 + 8, '\0');
    gbk.resize(static_cast<size_t>(ucnv_fromUChars(
        c.get(), gbk.data(), static_cast<int32_t>(gbk.size()),
        reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()), &e)));
    ASSERT_TRUE(U_SUCCESS(e));
    WriteAll(dir / "texts" / "b.txt", gbk);
    const std::string cmd =
        "cd " + Quoted(dir.string()) + " && " + Quoted(QXCONC_PROGRAM) + " texts 北京 > both 2>&1";
    const int s = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(s) && WEXITSTATUS(s) == conc_job::exit_ok) << s;
    const std::vector<std::string> lines = Lines(ReadAll(dir / "both"));
    ASSERT_EQ(lines.size(), 4u) << ReadAll(dir / "both");
    EXPECT_EQ(lines[0], "qxconc: b.txt: read as Windows-1252, but it looks like GBK (code page "
                        "936); give --code-page 936 to read it so");
    EXPECT_TRUE(Holds(lines[1], "去北京。  北京  ")) << lines[1];
    EXPECT_TRUE(lines[2].starts_with("2 files, ")) << lines[2];
    EXPECT_TRUE(Holds(lines[2], " words, 1 hits, ")) << lines[2];
    EXPECT_EQ(lines[3], "qxconc: \"北京\" also stands 1 time inside longer words; Chinese, "
                        "Japanese and Thai texts have no spaces between words, and *北京* finds "
                        "it there");
}

} // namespace
