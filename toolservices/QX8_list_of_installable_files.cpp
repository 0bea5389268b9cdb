/*
 * Holds the catalogue of installable files as a compile-time table and copies it into a mutable
 * vector of download records on start-up, so only the copies' size and file date can change.
 * Initialize fills the vector only when the load counter's Enter answers true, and Finalize
 * empties it only when Leave does. quorvex_files indexes that vector from Low, so catalogue number
 * 1 is element 0. Indexing while the vector is empty raises the same list-bounds error as an index
 * outside 1..139. Each collection's zip row comes first, followed by the rows it brings.
 */
#include "toolservices/QX8_list_of_installable_files.h"

#include <array>
#include <vector>

#include "rtl/exceptions.h"
#include "rtl/units.h"

namespace QX8_list_of_installable_files {

using namespace QX8_installable_files_types;

namespace {

// A row as written in the constant table: raw UTF-16 literals and the kind, without the on-disk
// size and date that only the runtime download_rec carries.
struct TStaticRow {
    const char16_t* nome;
    const char16_t* collection;
    Texetype exetype;
};

// The rows in catalogue order: each collection's zip, then the files it brings.
constexpr std::array<TStaticRow, TQuorvexFiles::High> kRows{{
    {u"bs", u"bs.zip", zipped},
    {u"qxstart", u"bs", exe},
    {u"qxupdate", u"bs", exe},
    {u"qxinstall", u"bs", exe},
    {u"qxhelper", u"bs", exe},
    {u"qxruntime1", u"bs", dll},
    {u"qxruntime2", u"bs", dll},
    {u"qxruntime3", u"bs", dll},
    {u"qxruntime4", u"bs", dll},
    {u"qxruntime5", u"bs", dll},
    {u"qxruntime6", u"bs", dll},
    {u"qxruntime7", u"bs", dll},
    {u"qxgrid", u"bs", dll},
    {u"qxrichtext", u"bs", dll},
    {u"qxfilestuff", u"bs", dll},
    {u"qxcompress", u"bs", dll},
    {u"qxbase", u"bs", bpl},
    {u"qxvisual", u"bs", bpl},
    {u"qxdata", u"bs", bpl},
    {u"qxextras", u"bs", bpl},
    {u"qxstrings", u"bs", res},
    {u"qxicons", u"bs", res},
    {u"qxdefaults", u"bs", dat},
    {u"qxlicence", u"bs", txt},
    {u"qxreadme", u"bs", txt},
    {u"qxversion", u"bs", ini},
    {u"concord", u"concord.zip", zipped},
    {u"concord", u"concord", exe},
    {u"concordsettings", u"concord", ini},
    {u"concordtips", u"concord", txt},
    {u"collocates", u"concord", dll},
    {u"clusters", u"concord", dll},
    {u"dispersion", u"concord", dat},
    {u"wordlist", u"wordlist.zip", zipped},
    {u"wordlist", u"wordlist", exe},
    {u"wordlistsettings", u"wordlist", ini},
    {u"lemmas", u"wordlist", txt},
    {u"consistency", u"wordlist", dll},
    {u"wordlisttips", u"wordlist", txt},
    {u"statistics", u"wordlist", dat},
    {u"keywords", u"keywords.zip", zipped},
    {u"keywords", u"keywords", exe},
    {u"keywordsettings", u"keywords", ini},
    {u"keykeywords", u"keywords", dll},
    {u"associates", u"keywords", dll},
    {u"reference", u"keywords", dat},
    {u"keywordtips", u"keywords", txt},
    {u"utilities", u"utilities.zip", zipped},
    {u"utilities", u"utilities", exe},
    {u"utilitysettings", u"utilities", ini},
    {u"utilitytips", u"utilities", txt},
    {u"renamer", u"utilities", dll},
    {u"finder", u"utilities", dll},
    {u"unicodechars", u"utilities", dat},
    {u"viewer", u"viewer.zip", zipped},
    {u"viewer", u"viewer", exe},
    {u"viewersettings", u"viewer", ini},
    {u"viewerstyles", u"viewer", rtf},
    {u"viewerfonts", u"viewer", dat},
    {u"viewertips", u"viewer", txt},
    {u"aligner", u"aligner.zip", zipped},
    {u"aligner", u"aligner", exe},
    {u"alignersettings", u"aligner", ini},
    {u"alignertips", u"aligner", txt},
    {u"sentencebreaks", u"aligner", dat},
    {u"alignerstyles", u"aligner", rtf},
    {u"splitter", u"splitter.zip", zipped},
    {u"splitter", u"splitter", exe},
    {u"splittersettings", u"splitter", ini},
    {u"splittertips", u"splitter", txt},
    {u"splitmarkers", u"splitter", dat},
    {u"splitpatterns", u"splitter", txt},
    {u"textconv", u"textconv.zip", zipped},
    {u"textconv", u"textconv", exe},
    {u"textconvsettings", u"textconv", ini},
    {u"conversions", u"textconv", xml},
    {u"textconvtips", u"textconv", txt},
    {u"entities", u"textconv", els},
    {u"filesutil", u"filesutil.zip", zipped},
    {u"filesutil", u"filesutil", exe},
    {u"filesutilsettings", u"filesutil", ini},
    {u"filesutiltips", u"filesutil", txt},
    {u"filecompare", u"filesutil", dll},
    {u"fileindex", u"filesutil", dat},
    {u"chargrams", u"chargrams.zip", zipped},
    {u"chargrams", u"chargrams", exe},
    {u"chargramsettings", u"chargrams", ini},
    {u"chargramtips", u"chargrams", txt},
    {u"scripts", u"chargrams", dat},
    {u"webgetter", u"webgetter.zip", zipped},
    {u"webgetter", u"webgetter", exe},
    {u"webgettersettings", u"webgetter", ini},
    {u"webgettertips", u"webgetter", txt},
    {u"websites", u"webgetter", xml},
    {u"webfilters", u"webgetter", els},
    {u"help", u"help.zip", zipped},
    {u"quorvex", u"help", hlp},
    {u"quorvex", u"help", cnt},
    {u"quorvexhelp", u"help", chm},
    {u"concordhelp", u"help", chm},
    {u"wordlisthelp", u"help", chm},
    {u"keywordshelp", u"help", chm},
    {u"utilitieshelp", u"help", chm},
    {u"viewerhelp", u"help", chm},
    {u"glossary", u"help", rtf},
    {u"manuals", u"manuals.zip", zipped},
    {u"gettingstarted", u"manuals", pdf},
    {u"usermanual", u"manuals", pdf},
    {u"concordmanual", u"manuals", pdf},
    {u"wordlistmanual", u"manuals", pdf},
    {u"keywordsmanual", u"manuals", pdf},
    {u"utilitiesmanual", u"manuals", pdf},
    {u"whatsnew", u"manuals", rtf},
    {u"settings", u"settings.zip", zipped},
    {u"quorvex", u"settings", ini},
    {u"defaults", u"settings", ini},
    {u"colours", u"settings", ini},
    {u"printing", u"settings", ini},
    {u"languages", u"settings", txt},
    {u"versions", u"settings", xml},
    {u"layout", u"settings", dat},
    {u"stoplists", u"stoplists.zip", zipped},
    {u"basic_en", u"stoplists", stp},
    {u"basic_fr", u"stoplists", stp},
    {u"basic_de", u"stoplists", stp},
    {u"basic_es", u"stoplists", stp},
    {u"basic_pt", u"stoplists", stp},
    {u"basic_it", u"stoplists", stp},
    {u"function_words", u"stoplists", stp},
    {u"numbers", u"stoplists", stp},
    {u"tagsets", u"tagsets.zip", zipped},
    {u"simple", u"tagsets", tag},
    {u"sentence", u"tagsets", tag},
    {u"heading", u"tagsets", tag},
    {u"markup", u"tagsets", tag},
    {u"speech", u"tagsets", tag},
    {u"tagsets", u"tagsets", xml},
    {u"tagentities", u"tagsets", els},
    {u"mappings", u"tagsets", txt},
}};

// Decides which Initialize and Finalize calls actually fill and release the rows, by its Enter and
// Leave answers.
rtl::LoadCounter load_counter;
// constinit makes the empty vector constant-initialized before any dynamic initializer runs, so
// Initialize can be called from another unit's start-up without this vector being constructed over
// afterwards.
constinit std::vector<download_rec> rows;

} // namespace

// Has no state of its own: operator[] always reads this file's vector, so every instance indexes
// the same rows.
TQuorvexFiles quorvex_files;

download_rec& TQuorvexFiles::operator[](int32_t i) {
    // The emptiness check makes indexing before Initialize, or after the vector is released, raise
    // the same bounds error as a bad index such as i = 0 or i = 140.
    if (i < Low || i > High || rows.empty())
        throw rtl::EListError(u"List index out of bounds (%d)", {i});
    // Catalogue numbers start at Low = 1, so row 1 is element 0 and row 139 is element 138.
    return rows[static_cast<size_t>(i - Low)];
}

void Initialize() {
    if (!load_counter.Enter())
        return;
    // Clearing first leaves exactly one copy of the table even when the vector held earlier
    // contents.
    rows.clear();
    // Reserving the full count means push_back never reallocates, so no element moves while the
    // vector fills.
    rows.reserve(kRows.size());
    // Each record copies its name, collection and kind, with size -1 and filedate 0 marking values
    // not yet read from disk.
    for (const TStaticRow& r : kRows)
        rows.push_back(download_rec{r.nome, r.collection, r.exetype, -1, 0});
}

void Finalize() {
    if (!load_counter.Leave())
        return;
    rows.clear();
    // shrink_to_fit asks the vector to return its capacity as well, since clear alone keeps the
    // storage allocated.
    rows.shrink_to_fit();
}

} // namespace QX8_list_of_installable_files
