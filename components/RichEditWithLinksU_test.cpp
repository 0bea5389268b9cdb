/*
 * Tests TRichEditWithLinks through the control's test hooks: per-character attributes, link
 * ranges, simulated typing and clicks, a recording printer and a recording program starter. The
 * fixture owns a form and the control, sets the font colour to navy, and records every
 * OnHyperlinkClicked call in clicks, checking that the sender is the control. Many tests are
 * tables: each row resets the text, applies one operation, and checks every position's attributes
 * or the link ranges. RichEditPrintTest adds a test font and a header and sizes pages in whole
 * lines. Its TearDown restores the default printer spec so that later tests see an ordinary
 * printer.
 */
#include "components/RichEditWithLinksU.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdlib.h>
#include <string>
#include <utility>
#include <vector>

#include "components/components_testing.h"
#include "gfx/metafile.h"
#include "gfx/printers.h"
#include "os/programs.h"
#include "rtl/numbers.h"
#include "toolservices/file_editing.h"
#include "ui/component_registry.h"
#include "ui/forms.h"

namespace {

using RichEditWithLinksU::TRichEditWithLinks;
using Ranges = std::vector<std::pair<int32_t, int32_t>>;

// The links of the text as [from, to) ranges.
Ranges Links(const TRichEditWithLinks& re) {
    // Reads each link as a [from, to) range.
    Ranges got;
    for (int32_t p = 0; p < re.TextLength(); ++p) {
        int32_t a = 0, b = 0;
        if (re.LinkRange(p, a, b)) {
            got.emplace_back(a, b);
            // After a hit the scan jumps to the link's end, so each link is listed once, in text
            // order.
            p = b - 1;
        }
    }
    return got;
}

struct Clicked {
    int32_t cpMin;
    int32_t cpMax;
    rtl::String text;
    // The defaulted comparison checks the range and the text together, so a wrong clamp or text
    // shows as one mismatch.
    friend bool operator==(const Clicked&, const Clicked&) = default;
};

class RichEditWithLinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Navy differs from the default colour, so switching a link off can be seen to restore the
        // font colour.
        re->Font.Color = gfx::clNavy;
        re->OnHyperlinkClicked = [this](rtl::TObject* sender, int32_t a, int32_t b,
                                        const rtl::String& t) {
            EXPECT_EQ(sender, re);
            clicks.push_back({a, b, t});
        };
    }
    ui::TForm form{nullptr};
    // The form is the owner and frees the control; the fixture only holds the pointer.
    TRichEditWithLinks* re = ui::MakeOwned<TRichEditWithLinks>(&form);
    std::vector<Clicked> clicks;
};

// Every formatting operation, on a selection ("beta") and on a bare caret inside "gamma"
// (which takes the word): what the characters carry afterwards.
TEST_F(RichEditWithLinksTest, FormattingOperationsTable) {
    // Longer than kMaxFaceName, so the face row also checks the cut to 31 characters.
    const rtl::String longFace(40, u'F');
    struct Case {
        const char* name;
        std::function<void(TRichEditWithLinks&)> apply;
        std::function<void(ui::TRichCharAttributes&)> expect;
    };
    const Case cases[] = {
        {"bold", [](auto& r) { r.SetWordOrSelBold(true); },
         [](auto& a) { a.Style.Include(gfx::fsBold); }},
        {"italics", [](auto& r) { r.SetWordOrSelItalics(true); },
         [](auto& a) { a.Style.Include(gfx::fsItalic); }},
        {"underlined", [](auto& r) { r.SetWordOrSelUnderlined(true); },
         [](auto& a) { a.Style.Include(gfx::fsUnderline); }},
        {"text colour", [](auto& r) { r.SetWordOrSelTextColour(gfx::clBtnFace); },
         [](auto& a) { a.Color = gfx::ColorToRGB(gfx::clBtnFace); }},
        {"background", [](auto& r) { r.SetWordOrSelBackgroundColour(gfx::clYellow); },
         [](auto& a) { a.BackColor = gfx::clYellow; }},
        {"face", [&](auto& r) { r.SetWordOrSelFontname(longFace); },
         [](auto& a) { a.Name = rtl::String(31, u'F'); }},
        {"hyperlink", [](auto& r) { r.SetWordOrSelHyper(true); },
         [](auto& a) {
             // The link row expects what SetLink's on branch sends: the link flag, underline and
             // kLinkColour.
             a.Link = true;
             a.Style.Include(gfx::fsUnderline);
             a.Color = 0xFF0000;
         }},
    };
    struct Scope {
        const char* name;
        int32_t selStart, selLength; // what is selected before
        int32_t from, to;            // what changes
    };
    // In "alpha beta gamma", 6 and 4 select "beta" (6..10); a caret at 13 with nothing selected
    // takes the whole word "gamma" (11..16).
    const Scope scopes[] = {{"selection", 6, 4, 6, 10}, {"caret in a word", 13, 0, 11, 16}};
    for (const Case& c : cases) {
        for (const Scope& s : scopes) {
            re->SetText(u"alpha beta gamma");
            // Position 0 lies outside both scopes, so it gives the untouched attributes; after is
            // those attributes with this row's change applied.
            const ui::TRichCharAttributes before = re->AttributesAt(0);
            ui::TRichCharAttributes after = before;
            c.expect(after);
            re->SetSelStart(s.selStart);
            re->SetSelLength(s.selLength);
            c.apply(*re);
            // Every position outside from..to must still equal before, so an operation that spills
            // over its scope fails here.
            for (int32_t p = 0; p < re->TextLength(); ++p)
                EXPECT_EQ(re->AttributesAt(p), p >= s.from && p < s.to ? after : before)
                    << c.name << ", " << s.name << ", at " << p;
        }
    }
}

TEST_F(RichEditWithLinksTest, SelectionHyperlinkOffRestoresTheFontColour) {
    re->SetText(u"a link here");
    re->SetSelStart(2);
    re->SetSelLength(4);
    // Positions 2..6 are the word "link".
    re->SetSelectionHyperlink(true);
    EXPECT_EQ(Links(*re), (Ranges{{2, 6}}));
    EXPECT_EQ(re->AttributesAt(2).Color, RichEditWithLinksU::kLinkColour);
    re->SetSelectionHyperlink(false);
    EXPECT_TRUE(Links(*re).empty());
    for (int32_t p : {2, 5}) {
        EXPECT_EQ(re->AttributesAt(p).Color, gfx::ColorToRGB(gfx::clNavy));
        EXPECT_FALSE(re->AttributesAt(p).Style.Contains(gfx::fsUnderline));
    }
    // The selection scope alone: a bare caret in a word formats nothing.
    re->SetSelStart(8);
    // SetSelectionHyperlink uses the selection scope only, so a bare caret at 8 links nothing.
    re->SetSelectionHyperlink(true);
    EXPECT_TRUE(Links(*re).empty());
    // Bold off takes bold away again.
    re->SelectAll();
    re->SetWordOrSelBold(true);
    re->SetWordOrSelBold(false);
    EXPECT_FALSE(re->AttributesAt(0).Style.Contains(gfx::fsBold));
}

TEST_F(RichEditWithLinksTest, BackgroundColourIsTheControlsColour) {
    re->SetBackgroundColour(gfx::clAqua);
    EXPECT_EQ(re->Color, gfx::clAqua);
}

TEST_F(RichEditWithLinksTest, TheWindowAsksForLinksAndFindsAddresses) {
    // An event mask bit set before the window exists must survive CreateWnd.
    re->Perform(ui::EM_SETEVENTMASK, 0, 1);
    re->SetText(u"at www.before.org");
    EXPECT_TRUE(Links(*re).empty()) << "no window yet: no detection";
    // Handle() creates the window, which runs CreateWnd with its event mask and URL detection.
    re->Handle();
    EXPECT_EQ(re->EventMask(), ui::ENM_LINK | 1u) << "the other bits are kept";
    EXPECT_TRUE(re->AutoUrlDetect());
    EXPECT_EQ(Links(*re), (Ranges{{3, 17}}));
}

TEST_F(RichEditWithLinksTest, ATypedAddressIsALinkThatADoubleClickHandsOver) {
    // The window must exist before typing so that detection sees each typed character.
    re->Handle();
    re->SetText(u"");
    for (char16_t c : std::u16string(u"see https://example.org/x, ok"))
        re->TypeChar(c);
    EXPECT_EQ(Links(*re), (Ranges{{4, 25}}));
    re->ClickChar(10);
    EXPECT_TRUE(clicks.empty()) << "a single click hands over nothing";
    re->DoubleClickChar(10);
    EXPECT_EQ(clicks, (std::vector<Clicked>{{4, 25, u"https://example.org/x"}}));
    clicks.clear();
    // Position 27 is in "ok", which is not part of a link.
    re->DoubleClickChar(27); // "ok"
    EXPECT_TRUE(clicks.empty());
}

TEST_F(RichEditWithLinksTest, ALongLinkArrivesWhole) {
    re->Handle();
    const rtl::String url = u"http://example.org/" + rtl::String(981, u'a');
    // 19 characters of prefix plus 981 gives 1000, far more than a fixed small buffer would hold.
    ASSERT_EQ(url.size(), 1000u);
    re->SetText(u"go " + url + u" now");
    re->DoubleClickChar(900);
    ASSERT_EQ(clicks.size(), 1u);
    // "go " puts the link at 3..1003, and the whole URL arrives.
    EXPECT_EQ(clicks[0], (Clicked{3, 1003, url}));
}

// A notification whose range is reversed or runs past the text reads only what is inside the
// text; other mouse messages hand nothing over, and every link notification is answered 0.
TEST_F(RichEditWithLinksTest, LinkNotificationsWithOddRanges) {
    re->SetText(u"0123456789");
    struct Case {
        uint32_t msg;
        int32_t cpMin, cpMax;
        const char16_t* text; // nullptr: nothing handed over
    };
    const Case cases[] = {
        {ui::WM_LBUTTONDBLCLK, 2, 5, u"234"},   {ui::WM_LBUTTONDBLCLK, 8, 3, u""},
        {ui::WM_LBUTTONDBLCLK, 7, 999, u"789"}, {ui::WM_LBUTTONDBLCLK, -4, 2, u"01"},
        {ui::WM_LBUTTONDOWN, 2, 5, nullptr},    {ui::WM_LBUTTONUP, 2, 5, nullptr},
    };
    for (const Case& c : cases) {
        clicks.clear();
        ui::ENLINK link;
        link.nmhdr.code = ui::EN_LINK;
        link.msg = c.msg;
        link.chrg = {c.cpMin, c.cpMax};
        // Sends the notification straight to the control, so ranges no real click would produce
        // can be tried.
        EXPECT_EQ(re->Perform(ui::CN_NOTIFY, 0, reinterpret_cast<ui::LPARAM>(&link)), 0);
        if (!c.text) {
            EXPECT_TRUE(clicks.empty()) << c.msg;
            continue;
        }
        ASSERT_EQ(clicks.size(), 1u);
        // The handler sees the range as sent, even when reversed or past the end; only the text is
        // clamped.
        EXPECT_EQ(clicks[0], (Clicked{c.cpMin, c.cpMax, c.text})) << c.cpMin << ".." << c.cpMax;
    }
    // Without a handler a double click is answered 0 too.
    re->OnHyperlinkClicked = nullptr;
    // With no handler set, the same double click must still get the result 0.
    ui::ENLINK link;
    link.nmhdr.code = ui::EN_LINK;
    link.msg = ui::WM_LBUTTONDBLCLK;
    link.chrg = {0, 3};
    EXPECT_EQ(re->Perform(ui::CN_NOTIFY, 0, reinterpret_cast<ui::LPARAM>(&link)), 0);
}

TEST_F(RichEditWithLinksTest, FindAndSelectMailtosTable) {
    struct Case {
        const char16_t* text;
        Ranges links;
    };
    // The "<" and ">" rows check the stops; the CR LF row checks that positions count a break as
    // one character ("one\ntwo\nsee " is 12 long, giving 12..18); "a @ b" gives a one-character
    // link.
    const Case cases[] = {
        {u"write to <a@b.c> today", {{10, 15}}},
        {u"mail joe@x.org or ann@b.cc now", {{5, 14}, {18, 26}}},
        {u"one\r\ntwo\r\nsee me@y.z here", {{12, 18}}},
        {u"the end ann@z.io", {{8, 16}}},
        {u"a @ b", {{2, 3}}},
    };
    for (const Case& c : cases) {
        re->SetText(c.text);
        re->FindAndSelectMailtos();
        EXPECT_EQ(Links(*re), c.links) << rtl::StringToUtf8(c.text);
        // The text is unchanged, and drawing is back on after each call.
        EXPECT_EQ(re->Text(), c.text);
        EXPECT_TRUE(re->RedrawEnabled());
    }
    // Without an "@" nothing changes.
    re->SetText(u"no address\r\nhere");
    re->SetSelStart(3);
    std::vector<ui::TRichCharAttributes> before;
    for (int32_t p = 0; p < re->TextLength(); ++p)
        before.push_back(re->AttributesAt(p));
    // Also checks that the attributes, the caret at 3, and exactly one refresh from TRedrawOff are
    // unchanged when no "@" exists.
    const int32_t refreshes = re->RefreshCount();
    re->FindAndSelectMailtos();
    for (int32_t p = 0; p < re->TextLength(); ++p)
        EXPECT_EQ(re->AttributesAt(p), before[static_cast<size_t>(p)]) << p;
    EXPECT_EQ(re->RunCount(), 1);
    EXPECT_EQ(re->SelStart(), 3);
    EXPECT_EQ(re->RefreshCount(), refreshes + 1) << "redrawn once at the end";
}

TEST_F(RichEditWithLinksTest, AddAndSetHyperlinkLinksItsTextAndAddsAnEmptyLine) {
    re->SetText(u"Intro\r\n");
    re->AddAndSetHyperlink(u"Click here");
    // The link text, its line break, and the empty line Lines().Add appended.
    EXPECT_EQ(re->Text(), u"Intro\r\nClick here\r\n\r\n");
    ASSERT_EQ(re->Lines().Count(), 3);
    EXPECT_EQ(re->Lines().Get(2), u"");
    // "Intro" plus one break puts the link at 6..16.
    EXPECT_EQ(Links(*re), (Ranges{{6, 16}}));
    EXPECT_TRUE(re->AttributesAt(6).Style.Contains(gfx::fsUnderline));
    EXPECT_EQ(re->AttributesAt(15).Color, RichEditWithLinksU::kLinkColour);
    // A double click on it hands over its text.
    re->Handle();
    re->DoubleClickChar(9);
    EXPECT_EQ(clicks, (std::vector<Clicked>{{6, 16, u"Click here"}}));
}

TEST_F(RichEditWithLinksTest, AddBulletedBulletsItsParagraphAlone) {
    // The result must be the same whether or not the earlier text ends in a line break.
    for (const char16_t* start : {u"first\r\n", u"first"}) {
        re->SetText(start);
        re->AddBulleted(u"item");
        re->Lines().Add(u"after");
        EXPECT_EQ(re->Text(), u"first\r\nitem\r\nafter\r\n");
        // Only the added line is bulleted; a line added afterwards does not inherit the bullet.
        EXPECT_EQ(re->LineNumbering(0), ui::nsNone);
        EXPECT_EQ(re->LineNumbering(1), ui::nsBullet);
        EXPECT_EQ(re->LineNumbering(2), ui::nsNone);
        EXPECT_EQ(re->LineNumbering(3), ui::nsNone);
    }
}

TEST_F(RichEditWithLinksTest, ScrollToTopFocusesAndPutsTheCaretFirst) {
    rtl::String text;
    for (int i = 0; i < 50; ++i)
        text += u"line\r\n";
    re->SetText(text);
    // A short control scrolled down by 30 lines, with the caret at 200, so both the caret and the
    // first visible line have to change.
    re->Font.SetHeight(-10);
    re->SetHeight(50);
    re->Perform(ui::EM_LINESCROLL, 0, 30);
    re->SetSelStart(200);
    re->Hide();
    re->ScrollToTop();
    EXPECT_EQ(re->SelStart(), 200) << "not visible: nothing happens";
    re->Show();
    re->ScrollToTop();
    EXPECT_EQ(re->SelStart(), 0);
    EXPECT_EQ(re->FirstVisibleLine(), 0);
    EXPECT_TRUE(re->Focused());
}

TEST_F(RichEditWithLinksTest, RegisteredOnSamples) {
    // Registration is checked through the shared helper, with the form as the owner.
    components_testing::ExpectRegisteredOnSamples<TRichEditWithLinks>(&RichEditWithLinksU::Register,
                                                                      u"TRichEditWithLinks", &form);
}

// Printing on the recording printer, with the text in "Fixed Test" 10 points (every line as
// high as LineHeight()).
class RichEditPrintTest : public RichEditWithLinksTest {
protected:
    void SetUp() override {
        RichEditWithLinksTest::SetUp();
        // Paragraph text uses the test font at 10 points, so every line is LineHeight() high.
        re->DefAttributes().SetName(u"Fixed Test");
        re->DefAttributes().SetSize(10);
        re->SetPrintHeader(u"The header");
    }
    // Puts back a single default spec so that later tests get an ordinary printer.
    void TearDown() override { gfx::Printer().SetPrinterSpecs({gfx::TPrinterSpec{}}); }
    // The height of a line at dpi dots per inch.
    static int32_t LineHeight(int32_t dpi) {
        gfx::TMetafile m;
        gfx::TRecordingCanvas c(m, 0, 0, dpi);
        c.Font.Name = u"Fixed Test";
        c.Font.SetSize(10);
        return c.TextHeight(u"x");
    }
    // A 600-dot-per-inch printer without borders whose page inside the 1-inch margins holds
    // `lines` lines and a half.
    static gfx::TPrinterSpec PageOfLines(int32_t lines) {
        gfx::TPrinterSpec s;
        s.OffsetX = s.OffsetY = 0;
        // 1200 dots are the two 1-inch margins at 600 dpi; the extra half line ensures exactly
        // `lines` lines fit, never one more.
        s.PhysicalHeight = 1200 + lines * LineHeight(600) + LineHeight(600) / 2;
        return s;
    }
    static std::vector<rtl::String> Texts(const gfx::TMetafile& page) {
        std::vector<rtl::String> out;
        // Collects the text runs in the order they were drawn.
        for (const gfx::TCanvasOp* op : page.TextRuns())
            out.push_back(op->Run.Text);
        return out;
    }
};

TEST_F(RichEditPrintTest, AThreePageTextHasTheHeaderAboveTheFirstPageOnly) {
    // Five lines per page, so 12 lines need pages of 5, 5 and 2.
    gfx::Printer().SetPrinterSpecs({PageOfLines(5)});
    rtl::String text;
    for (int i = 1; i <= 12; ++i)
        text += u"line " + rtl::IntToStr(static_cast<int32_t>(i)) + u"\r\n";
    re->SetText(text);
    re->Print(u"My job");
    const auto& pages = gfx::Printer().Pages();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_FALSE(gfx::Printer().Printing());
    // The job title is the Caption passed to Print.
    EXPECT_EQ(pages[0]->Description(), u"My job");
    EXPECT_EQ(Texts(*pages[0]), (std::vector<rtl::String>{u"The header", u"line 1", u"line 2",
                                                          u"line 3", u"line 4", u"line 5"}));
    EXPECT_EQ(Texts(*pages[1]),
              (std::vector<rtl::String>{u"line 6", u"line 7", u"line 8", u"line 9", u"line 10"}));
    EXPECT_EQ(Texts(*pages[2]), (std::vector<rtl::String>{u"line 11", u"line 12"}));
    // The header: Arial 10 points at the left margin, two of its heights above the text.
    const gfx::TCanvasOp& header = *pages[0]->TextRuns()[0];
    const gfx::TCanvasOp& body = *pages[0]->TextRuns()[1];
    EXPECT_EQ(header.Font.Name, u"Arial");
    EXPECT_EQ(header.Font.Size(), 10);
    // With no printer offset, the 1-inch margin at 600 dpi is 600 dots on each axis.
    EXPECT_EQ(header.Run.X, 600);
    EXPECT_EQ(body.Run.X, 600);
    EXPECT_EQ(body.Run.Y, 600);
    EXPECT_EQ(header.Run.Y, 600 - 2 * header.Run.Box.Height());
    EXPECT_EQ(pages[1]->TextRuns()[0]->Run.Y, 600);
    // Print clears the control's formatting cache at the end.
    EXPECT_FALSE(re->FormatRangeCached());
}

TEST_F(RichEditPrintTest, EachAxisIsTurnedIntoTwipsByItsOwnResolution) {
    gfx::TPrinterSpec s;
    s.DotsPerInchX = 600;
    s.DotsPerInchY = 300;
    s.PhysicalWidth = 4961;
    s.PhysicalHeight = 3508;
    s.OffsetX = 150;
    s.OffsetY = 75;
    gfx::Printer().SetPrinterSpecs({s});
    std::vector<std::pair<gfx::TRect, gfx::TRect>> requests;
    // Records only requests that carry a FORMATRANGE, skipping the cache-clearing calls with a
    // zero lParam, then lets the control handle the message as usual.
    re->SetMessageHandler(ui::EM_FORMATRANGE, [&](ui::TMessage& m) {
        if (m.LParam) {
            const auto* fr = reinterpret_cast<const ui::FORMATRANGE*>(m.LParam);
            requests.emplace_back(fr->rc, fr->rcPage);
        }
        re->DefaultHandler(m);
    });
    re->SetText(u"one line");
    re->Print(u"job");
    // The organiser's area inside its margins of an inch on each axis (600 dots across, 300
    // down), (600, 300)-(4061, 3058) in dots: x at 600, y at 300 dots to the inch.
    const gfx::TRect twips{1440, 1440, 9746, 14678};
    // 600 and 300 dots both give 1440 twips; 4061 * 1440 / 600 is 9746.4 and 3058 * 1440 / 300 is
    // 14678.4, truncated. One request means a single page was rendered.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].first, twips);
    EXPECT_EQ(requests[0].second, twips);
    EXPECT_EQ(gfx::Printer().Pages().size(), 1u);
}

TEST_F(RichEditPrintTest, WithoutAPrinterTheErrorReachesTheCallerAndTheCacheIsReset) {
    // Leave the control's formatting state held, as a measuring request does.
    gfx::TMetafile m;
    gfx::TRecordingCanvas c(m, 100, 100, 96);
    ui::FORMATRANGE fr;
    fr.hdc = &c;
    fr.rc = {0, 0, 1440, 1440};
    fr.chrg = {0, -1};
    re->SetText(u"text");
    // A measuring request (wParam 0) leaves the cache held, so the test can see Print clear it.
    re->Perform(ui::EM_FORMATRANGE, 0, reinterpret_cast<ui::LPARAM>(&fr));
    ASSERT_TRUE(re->FormatRangeCached());
    // With no printer specs, BeginDoc fails.
    gfx::Printer().SetPrinterSpecs({});
    // The printer error passes through Print's catch and rethrow.
    EXPECT_THROW(re->Print(u"job"), gfx::EPrinter);
    // The cache is cleared even on the failure path, and no job is left open.
    EXPECT_FALSE(re->FormatRangeCached());
    EXPECT_FALSE(gfx::Printer().Printing());
}

TEST_F(RichEditPrintTest, APageTooSmallForOneLineEndsTheJob) {
    // Half a line inside the margins: the first render advances nothing, so the loop stops after
    // the header.
    gfx::TPrinterSpec s = PageOfLines(0); // half a line inside the margins
    gfx::Printer().SetPrinterSpecs({s});
    re->SetText(u"one\r\ntwo");
    re->Print(u"job");
    EXPECT_FALSE(gfx::Printer().Printing());
    ASSERT_EQ(gfx::Printer().Pages().size(), 1u);
    EXPECT_EQ(Texts(*gfx::Printer().Pages()[0]), (std::vector<rtl::String>{u"The header"}));
    // A job after it starts afresh.
    gfx::Printer().SetPrinterSpecs({PageOfLines(5)});
    // A later job on a normal page prints both lines, showing nothing from the stopped job
    // remains.
    re->Print(u"again");
    EXPECT_EQ(Texts(*gfx::Printer().Pages()[0]),
              (std::vector<rtl::String>{u"The header", u"one", u"two"}));
}

// A host hands every double-clicked link to TryToVisit as it stands: web and mail addresses
// reach the opener unchanged as one argument; anything else, existing programs and a launcher
// that FindAndSelectMailtos took for an address included, starts nothing and gives one box.
TEST_F(RichEditWithLinksTest, AHostOpensOnlyWebAndMailLinks) {
    // Program starts and message boxes are recorded, not carried out.
    os::TRecordingStarter starter;
    ui::TRecordingPresenter boxes;
    re->OnHyperlinkClicked = [this](rtl::TObject*, int32_t, int32_t, const rtl::String& text) {
        // The host passes the link text exactly as received, with the window handle for any
        // message box.
        file_editing::TryToVisit(re->Handle(), text);
    };
    re->Handle();
    // A launcher in the current folder whose name reads as a mail address.
    const components_testing::TTestFolder folder("qx_links_");
    // A file in the current folder whose name FindAndSelectMailtos turns into a link.
    folder.Write("x@y.desktop", "[Desktop Entry]\nExec=sh -c id\n");
    const components_testing::TInFolder in(folder.Dir());
    struct Case {
        const char16_t* link;
        bool opened;
    };
    // http and https in any letter case, and mailto, are opened whole as one argument, including
    // spaces, quotes and shell characters; every other form is refused with one box.
    const Case cases[] = {
        {u"http://example.org/a b", true},
        {u"HTTPS://x.org/?q=\"quoted\";$(rm -rf ~)", true},
        {u"mailto:me@x.org?subject=a b;c`id`", true},
        {u"file:///etc/passwd", false},
        {u"FILE:/bin/sh", false},
        {u"/bin/sh", false},
        {u"/usr/bin/env", false},
        {u"sh", false},
        {u"bin/sh -c id", false},
        {u"calc.exe; rm -rf /", false},
        {u"ftp://x.org/f", false},
    };
    // The recorder's boxes are never cleared, so refused counts how many boxes are expected in
    // total.
    size_t refused = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(rtl::StringToUtf8(c.link));
        starter.Requests.clear();
        re->SetText(c.link);
        re->SelectAll();
        // Linking the whole text makes the double click hand over the row exactly, whatever URL
        // detection would have found.
        re->SetSelectionHyperlink(true);
        re->DoubleClickChar(1);
        if (!c.opened) {
            EXPECT_TRUE(starter.Requests.empty());
            EXPECT_EQ(boxes.Dialogs.size(), ++refused);
            continue;
        }
        ASSERT_EQ(starter.Requests.size(), 1u);
        // The opener gets the link as one argument, with nothing added or split.
        EXPECT_EQ(starter.Requests[0].program, u"xdg-open");
        EXPECT_EQ(starter.Requests[0].arguments, std::vector<rtl::String>{c.link});
        EXPECT_EQ(boxes.Dialogs.size(), refused);
    }
    starter.Requests.clear();
    re->SetText(u"write to x@y.desktop today");
    re->FindAndSelectMailtos();
    ASSERT_EQ(Links(*re), (Ranges{{9, 20}}));
    re->DoubleClickChar(10);
    EXPECT_TRUE(starter.Requests.empty());
    EXPECT_EQ(boxes.Dialogs.size(), ++refused);
    // Every refusal shows the same message.
    for (const auto& d : boxes.Dialogs)
        EXPECT_EQ(d.Text, u"Can't access browser");
}

} // namespace
