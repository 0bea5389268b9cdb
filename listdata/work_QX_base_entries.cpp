/*
 * Implements the entry side of a list: the join list that gathers members under a head entry, the
 * optional private part of an entry with its stream format, and the base entry with its default
 * values and accessors. Entries create their private part only when a setter needs one, getters
 * treat a missing part as default values, and SetMarked with the clear value creates nothing. The
 * private part is saved as an extra-font list, an optional deleted byte, a 16-bit marker 254, a
 * version, a fixed-size details record and a category list, and it is read back through several
 * older layouts. A join list records which members it owns, frees them only when they are deleted
 * from it, and hands them on with their ownership when members move to another head.
 */
#include "listdata/work_QX_base_entries.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "foundation/Unicode_string_conversion.h"
#include "foundation/Useful_Classes_base_streamstrings.h"
#include "foundation/my_types_mini_colours.h"
#include "listdata/work_QX_base_container.h"
#include "listdata/work_QX_base_sister.h"
#include "messages/Base_HeadingsU.h"
#include "messages/maths_routines.h"
#include "rtl/bytes.h"
#include "textproc/My_TMSStyleBase.h"
#include "textproc/TMS_utils.h"
#include "textproc/my_string_functions_numbers.h"

namespace work_QX_base {

namespace {

using basic_types::TStringTrueColumnAndColourRec;
using work_base_elements::TPrivateDetailsRec2;
using work_base_elements::TPrivateDetailsRec3;
using work_base_elements::TStoredListInfo;

// Values below this marker belong to an older layout, in which the marker itself is a
// one-character category.
constexpr uint16_t kPrivatePartMarker = 254;
// Parts are saved at this version or above.
constexpr int32_t kPrivatePartVersion = 4;

// The Set column of the list's type; 0 or less when the type has none.
int32_t SetColumnOf(const TQXBaseDataClass* list) {
    // A null list counts as lt_none_in_use.
    return Base_HeadingsU::PredefinedSetColumnNumber[list != nullptr ? list->ListType()
                                                                     : Wdef::lt_none_in_use];
}

// The record of the owned member in owned (a join list's), or its end.
template <class V> auto FindOwned(V& owned, const void* member) {
    // A linear search by address; the template serves both const and non-const owners.
    return std::find_if(owned.begin(), owned.end(),
                        [member](const auto& o) { return o.member == member; });
}

} // namespace

// ---- TJoinlist

TJoinlist::~TJoinlist() {
    Clear();
}

// A plain member is not recorded in owned_, so this list never frees it.
int32_t TJoinlist::Add(TQXBaseListObject* member) {
    return rtl::TList::Add(member);
}

int32_t TJoinlist::AddOwned(std::unique_ptr<TQXBaseListObject> member) {
    TQXBaseListObject* m = member.get();
    // The record goes in first, and release comes only after Add returns, so a throwing Add still
    // frees the member through the unique_ptr.
    owned_.push_back({m, false});
    const int32_t index = rtl::TList::Add(m);
    member.release(); // held by owned_ from here on
    return index;
}

bool TJoinlist::Owns(const TQXBaseListObject* member) const {
    return FindOwned(owned_, member) != owned_.end();
}

bool TJoinlist::Adopt(TQXBaseListObject* member) {
    // Only a member already in the list can be adopted; otherwise the call returns false and
    // nothing changes.
    if (IndexOf(member) < 0) {
        return false;
    }
    // An already owned member keeps its record and its adopted flag, and the call still returns
    // true.
    if (!Owns(member)) {
        owned_.push_back({member, true});
    }
    return true;
}

bool TJoinlist::Adopted(const TQXBaseListObject* member) const {
    const auto it = FindOwned(owned_, member);
    // True only for members taken over by Adopt, not for those added through AddOwned.
    return it != owned_.end() && it->adopted;
}

TQXBaseListObject* TJoinlist::Get(int32_t index) const {
    return static_cast<TQXBaseListObject*>(rtl::TList::Get(index));
}

void TJoinlist::MoveMembersTo(TJoinlist& Another) {
    // Members keep their order and their ownership in Another: owned ones are handed over with
    // their adopted flag, and plain ones stay plain.
    for (int32_t i = 0; i < Count(); ++i) {
        TQXBaseListObject* m = Get(i);
        const auto it = FindOwned(owned_, m);
        if (it != owned_.end()) {
            const bool adopted = it->adopted;
            // The record goes before AddOwned takes the member, so each member is owned by one
            // list at a time.
            owned_.erase(it);
            Another.AddOwned(std::unique_ptr<TQXBaseListObject>(m));
            Another.owned_.back().adopted = adopted;
        } else {
            Another.Add(m);
        }
    }
    // owned_ is emptied before the list, so Notify finds no record and cannot delete a member that
    // now belongs to Another.
    owned_.clear();
    rtl::TList::Clear();
}

// Example: head 10 with members of frequency 5 and 3 and a maximum of 4 gives 10, 5, 3, 0. With a
// maximum of 2, the three values are sorted by SortAnArrayOfIntegers and cut to two. A zero head
// adds nothing, and max_allowed of 0 or less leaves the length unbounded.
std::vector<int32_t> TJoinlist::AsArrayOfIntegers(int32_t head_value, int32_t max_allowed) const {
    std::vector<int32_t> a;
    if (head_value != 0) {
        a.push_back(head_value);
    }
    for (int32_t i = 0; i < Count(); ++i) {
        a.push_back(Get(i)->MainWordFrequency());
    }
    if (static_cast<int32_t>(a.size()) < max_allowed) {
        a.resize(static_cast<size_t>(max_allowed), 0);
    }
    if (max_allowed > 0 && static_cast<int32_t>(a.size()) > max_allowed) {
        maths_routines::SortAnArrayOfIntegers(a, true);
        a.resize(static_cast<size_t>(max_allowed));
    }
    return a;
}

void TJoinlist::Notify(void* item, rtl::TListNotification action) {
    // Any notification other than an add drops the member's record. Only lnDeleted also frees the
    // member, so other removals hand it back unowned.
    if (action != rtl::lnAdded) {
        const auto it = FindOwned(owned_, item);
        if (it != owned_.end()) {
            owned_.erase(it);
            if (action == rtl::lnDeleted) {
                delete static_cast<TQXBaseListObject*>(item);
            }
        }
    }
    // The base Notify runs after the record is gone.
    rtl::TList::Notify(item, action);
}

// ---- TPrivateObj

TPrivateObj::TPrivateObj() = default;

TPrivateObj::~TPrivateObj() = default;

bool TPrivateObj::SaveToStream(TQXBaseDataClass* /*Papai*/, rtl::TStream& Stream,
                               const TStoredListInfo& aStoredListInfo) {
    try {
        // An older version is raised to 4; a higher one is kept.
        fdetails.version = std::max(fdetails.version, kPrivatePartVersion);
        // A font list that cannot be written leaves the part unreadable, so nothing more is
        // written and the list's save stops.
        // Lists never made are written as new empty ones, without making them.
        Wdef::TExtraFontList no_fonts;
        Wdef::TExtraFontList& fonts = ExtraFontList ? *ExtraFontList : no_fonts;
        if (!fonts.XSaveToStream(Stream, aStoredListInfo.stored_version_number)) {
            return false;
        }
        // The deleted byte is present only when the stored list info allows it, and ReadFromStream
        // must be given the same flag to stay aligned.
        if (aStoredListInfo.can_save_deleted) {
            rtl::WriteUInt8(Stream, fdetails.deleted ? 1 : 0);
        }
        rtl::WriteUInt16(Stream, kPrivatePartMarker);
        rtl::WriteInt32(Stream, fdetails.version);
        // The details are stored into a fixed-size buffer, so comparing the written count catches
        // a short write.
        std::array<uint8_t, TPrivateDetailsRec3::kStoredSize> b{};
        work_base_elements::StoreRecord(b.data(), fdetails);
        if (Stream.Write(b.data(), TPrivateDetailsRec3::kStoredSize) !=
            TPrivateDetailsRec3::kStoredSize) {
            return false;
        }
        // Without annotations an empty category list is written, so every part ends with a
        // category list.
        return annotations ? annotations->SaveToStream(Stream)
                           : TPrivateSetCols().SaveToStream(Stream);
    } catch (const std::exception&) {
        return false;
    }
}

bool TPrivateObj::ReadFromStream(TQXBaseDataClass* Papai, rtl::TStream& Stream,
                                 const TStoredListInfo& aStoredListInfo) {
    try {
        // Starts from a default record, so fields the stored version lacks keep their defaults.
        fdetails = TPrivateDetailsRec3{};
        uint8_t deleted_byte = 0;
        bool result = true;
        // The rest of the part cannot be found after a font list that did not read. A list
        // that reads as a new empty one would save is not kept; any other is read again into
        // the entry's own list.
        const int64_t fonts_at = Stream.Position();
        {
            Wdef::TExtraFontList fonts;
            if (!fonts.XReadFromStream(Stream, aStoredListInfo.stored_version_number)) {
                return false;
            }
            if (fonts.Count() > 0 || fonts.insert_space_between_words ||
                fonts.GetEFVersion() > Wdef::TExtraFontList::kTypefaceFieldsVersion) {
                Stream.SetPosition(fonts_at);
                if (!ExtraFontList->XReadFromStream(Stream,
                                                    aStoredListInfo.stored_version_number)) {
                    return false;
                }
            }
        }
        if (aStoredListInfo.can_save_deleted) {
            deleted_byte = rtl::ReadUInt8(Stream);
        }
        // This position holds either the marker 254 or, in the older layout, a one-character
        // category.
        const uint16_t w = rtl::ReadUInt16(Stream);
        int32_t version = 0;
        if (w == kPrivatePartMarker) {
            version = rtl::ReadInt32(Stream);
            // A negative version makes the part unreadable.
            if (version < 0) {
                return false;
            }
            // Version 2 stores a shorter record, and its four fields are copied into the current
            // one.
            if (version == 2) {
                std::array<uint8_t, TPrivateDetailsRec2::kStoredSize> b{};
                result = Stream.Read(b.data(), TPrivateDetailsRec2::kStoredSize) ==
                         TPrivateDetailsRec2::kStoredSize;
                TPrivateDetailsRec2 old;
                work_base_elements::LoadRecord(b.data(), old);
                fdetails.joined_elsewhere = old.joined_elsewhere;
                fdetails.matched = old.matched;
                fdetails.deleted = old.deleted;
                fdetails.marcacao = old.marcacao;
            } else if (version >= 3) {
                std::array<uint8_t, TPrivateDetailsRec3::kStoredSize> b{};
                result = Stream.Read(b.data(), TPrivateDetailsRec3::kStoredSize) ==
                         TPrivateDetailsRec3::kStoredSize;
                work_base_elements::LoadRecord(b.data(), fdetails);
            } else {
                // Versions 0 and 1 store only the joined-elsewhere flag, as one byte.
                fdetails.joined_elsewhere = rtl::ReadUInt8(Stream) != 0;
            }
            fdetails.version = version;
            // Each marked entry read adds one to the list's count of marks, when a list is given.
            if (version >= 2 && fdetails.marcacao != Wdef::marcado_clear) {
                if (Papai != nullptr) {
                    ++Papai->MarcacoesExistentes;
                }
            }
        }
        // The separate deleted byte overrides any flag in the record. Without that byte
        // (can_save_deleted false), the entry reads as not deleted.
        fdetails.deleted = deleted_byte != 0;

        // With no marker, fdetails is still the default record, so the category gets the default
        // to_v3_category_colour.
        if (w < kPrivatePartMarker) {
            // The marker itself is the category: one character.
            annotations->AddOne(
                {SetColumnOf(Papai), fdetails.to_v3_category_colour, rtl::String(1, char16_t(w))});
        } else if (version >= kPrivatePartVersion) {
            // Likewise an empty category list makes none.
            const int64_t categories_at = Stream.Position();
            TPrivateSetCols categories;
            const bool read = categories.ReadFromStream(Stream);
            if (categories.Count() > 0) {
                Stream.SetPosition(categories_at);
                result = annotations->ReadFromStream(Stream) && result;
            } else {
                result = read && result;
            }
        } else {
            rtl::String s; // an old single category
            // Reached for versions below 4, and for a marker above 254, which leaves the version
            // at 0; the string must read or the whole part fails.
            if (!Useful_Classes_base::ReadWholeAString(Stream, s)) {
                return false;
            }
            annotations->AddOne({SetColumnOf(Papai), fdetails.to_v3_category_colour, s});
        }
        // Only the old layouts carry a trailing matched byte.
        if (w < kPrivatePartMarker || version < 2) {
            fdetails.matched = rtl::ReadUInt8(Stream) != 0;
        }
        // result is false when a fixed-size record or the categories read short.
        return result;
    } catch (const std::exception&) {
        return false;
    }
}

bool TPrivateObj::SavesAsANewOne() const {
    // Any sub-object, even an empty one, or a version above 4 means the part is not a new one.
    if (fdetails.version > kPrivatePartVersion || annotations || ExtraFontList || joinlist) {
        return false;
    }
    TPrivateDetailsRec3 d = fdetails;
    // The version is zeroed, so a part saved at version 4 still compares equal to a default
    // record.
    d.version = 0;
    std::array<uint8_t, TPrivateDetailsRec3::kStoredSize> mine{}, fresh{};
    work_base_elements::StoreRecord(mine.data(), d);
    work_base_elements::StoreRecord(fresh.data(), TPrivateDetailsRec3{});
    // Compares stored bytes rather than fields, so every field the record stores is covered.
    return mine == fresh;
}

// ---- TQXBaseListObject

TQXBaseListObject::TQXBaseListObject(TQXSister* AParent, QXBaseHolderUnit::TQXBaseHolder* aGranny)
    : Granny(aGranny), Parent(AParent) {}

TQXBaseListObject::~TQXBaseListObject() {
    // Clears the partner's link, so the partner never points at a destroyed entry.
    DropCopyLink();
}

// Pairs two entries both ways. Example: with A linked to B and C linked to D,
// A.LinkCopyAndEntry(C) clears B's and D's links and leaves A and C pointing at each other. A null
// argument only unlinks A, and linking an entry to itself is ignored.
void TQXBaseListObject::LinkCopyAndEntry(TQXBaseListObject* other) {
    if (other == this)
        return;
    DropCopyLink();
    if (other) {
        other->DropCopyLink();
        other->copy_link_ = this;
    }
    copy_link_ = other;
}

void TQXBaseListObject::DropCopyLink() {
    if (copy_link_)
        copy_link_->copy_link_ = nullptr;
    copy_link_ = nullptr;
}

// The base entry's defaults follow: false, 0 or empty results, true for stream reads and writes,
// and no action for setters.
bool TQXBaseListObject::IsCurrentGridRow() {
    return false;
}
void TQXBaseListObject::SetCurrentGridRow(bool) {}
void TQXBaseListObject::ZeroTheDataRec() {}
void TQXBaseListObject::ConvertEntryToUnicode(int32_t) {}
bool TQXBaseListObject::IsDuplicateOf(TQXBaseListObject*) {
    return false;
}
int32_t TQXBaseListObject::FrequencyNum() {
    return 0;
}

Wdef::TNumberDisplayAndSinglesRec TQXBaseListObject::GetAValueAsSingle(int32_t, int32_t) {
    return {};
}

float TQXBaseListObject::GetDispersion() {
    return 0.0f;
}

// Gathers the joined-word record through the entry's own accessors, so it reflects whatever they
// return.
work_base_elements::TWord_entry_String_rec TQXBaseListObject::JoinedWordDatum() {
    work_base_elements::TWord_entry_String_rec r;
    r.n_files = MainNTexts();
    r.freq = MainWordFrequency();
    r.dispersion = GetDispersion();
    r.word_details[my_types::dgso_prefix] = MainWordPrefix();
    r.word_details[my_types::dgso_main] = MainWordOnly();
    r.word_details[my_types::dgso_suffix] = MainWordSuffix();
    return r;
}

bool TQXBaseListObject::MainWordCopiedToSetColumn() {
    const int32_t col = SetColumnOf(Parent);
    // A list type without a Set column reports false and stores nothing.
    if (col <= 0) {
        return false;
    }
    // An empty word stores nothing, because SetCategoryString ignores it, yet the method still
    // returns true.
    SetCategoryString(MainWordPlusPrefixAndSuffix(), col);
    return true;
}

rtl::String TQXBaseListObject::MainWordOnly() {
    return {};
}
rtl::String TQXBaseListObject::MainWordPrefix() {
    return {};
}
rtl::String TQXBaseListObject::MainWordSuffix() {
    return {};
}

rtl::String TQXBaseListObject::GetAWordAsString(int32_t RowNum, int32_t TrueCol) {
    // Without a parent list there is no numerical data to format.
    if (Parent == nullptr) {
        return {};
    }
    // The heading's decimals; none without a heading.
    const headingsU::TGridHeaderList* headings = Parent->GridHeadings();
    // NumericalData takes the column first and the row second, the reverse of this method's
    // parameters.
    return my_string_functions::FormattedWithDecimals(
        Parent->NumericalData(TrueCol, RowNum),
        headings != nullptr ? headings->GetDatum(TrueCol).decimals : 0, false);
}

rtl::String TQXBaseListObject::GetAWordPlusAffixesAsString(int32_t RowNum, int32_t TrueCol) {
    // The base entry has no affixes, so the plain value serves.
    return GetAWordAsString(RowNum, TrueCol);
}

void TQXBaseListObject::SetAWordAsString(int32_t, int32_t, const rtl::String&) {}
rtl::String TQXBaseListObject::GetAPrefixAsString(int32_t) {
    return {};
}
void TQXBaseListObject::SetAPrefixAsString(int32_t, int32_t, const rtl::String&) {}
rtl::String TQXBaseListObject::GetASuffixAsString(int32_t) {
    return {};
}
void TQXBaseListObject::SetASuffixAsString(int32_t, int32_t, const rtl::String&) {}
bool TQXBaseListObject::ReadFromStream(rtl::TStream&) {
    return true;
}
bool TQXBaseListObject::SaveToStream(rtl::TStream&) {
    return true;
}
int32_t TQXBaseListObject::ThisListsConcordanceMidpoint() {
    return 0;
}
void* TQXBaseListObject::MainWordAsPointer() {
    return nullptr;
}
int32_t TQXBaseListObject::ThisListsMainWordColumn() {
    return 1;
}
int32_t TQXBaseListObject::MainNTexts() {
    return 0;
}
int32_t TQXBaseListObject::MainWordFrequency() {
    return 0;
}
int32_t TQXBaseListObject::MainWordLength() {
    return 0;
}

void TQXBaseListObject::EnsurePrivateObjExists() {
    if (privateobj == nullptr) {
        // The setters below call this first, but the getters never do, so reading leaves an entry
        // without a private part.
        privateobj = std::make_unique<TPrivateObj>();
    }
}

bool TQXBaseListObject::IsDeleted() const {
    return privateobj != nullptr && privateobj->fdetails.deleted;
}

bool TQXBaseListObject::IsMatched() const {
    return privateobj != nullptr && privateobj->fdetails.matched;
}

bool TQXBaseListObject::JoinedElsewhere() const {
    return privateobj != nullptr && privateobj->fdetails.joined_elsewhere;
}

Wdef::TMarkedF5Item TQXBaseListObject::IsMarked() const {
    // An entry without a private part counts as clear.
    return privateobj != nullptr ? privateobj->fdetails.marcacao : Wdef::marcado_clear;
}

bool TQXBaseListObject::HasJoined() const {
    return JoinCount() > 0;
}

int32_t TQXBaseListObject::JoinCount() const {
    return privateobj != nullptr ? privateobj->joinlist->Count() : 0;
}

TJoinlist* TQXBaseListObject::OwnJoinlist() const {
    return privateobj != nullptr ? privateobj->joinlist.get() : nullptr;
}

bool TQXBaseListObject::AdoptMember(TQXBaseListObject* member) {
    TJoinlist* jl = OwnJoinlist();
    // Only a member already in the entry's join list can be adopted.
    if (jl == nullptr || !jl->Adopt(member))
        return false;
    // Marks the head's join as holding members made by loading.
    privateobj->fdetails.join_created_in_load = true;
    return true;
}

TPrivateDetailsRec3 TQXBaseListObject::PrivateDetails() const {
    // Returns a copy, so changing the returned record does not change the entry.
    return privateobj != nullptr ? privateobj->fdetails : TPrivateDetailsRec3{};
}

void TQXBaseListObject::SetABookMarknumber(int32_t n) {
    EnsurePrivateObjExists();
    privateobj->fdetails.bookmark = n;
}

void TQXBaseListObject::SetMarked(Wdef::TMarkedF5Item Value) {
    // Clearing an entry that has no private part creates none.
    if (Value == Wdef::marcado_clear && privateobj == nullptr)
        return;
    EnsurePrivateObjExists();
    privateobj->fdetails.marcacao = Value;
}

void TQXBaseListObject::SetNotForSaving(bool Value) {
    EnsurePrivateObjExists();
    privateobj->fdetails.not_for_saving = Value;
}

void TQXBaseListObject::SetCategory(const TStringTrueColumnAndColourRec& Value) {
    EnsurePrivateObjExists();
    TPrivateSetCols& a = *privateobj->annotations;
    // There is one category record per true column: an existing record is replaced whole,
    // otherwise a new one is added.
    const int32_t i = a.IndexOfTrueColumn(Value.true_column_number);
    if (i >= 0) {
        a.SetAStringColumnAndColour(i, Value);
    } else {
        a.AddOne(Value);
    }
}

void TQXBaseListObject::SetCategoryColour(int32_t background_colour, int32_t true_column) {
    EnsurePrivateObjExists();
    TPrivateSetCols& a = *privateobj->annotations;
    const int32_t i = a.IndexOfTrueColumn(true_column);
    if (i >= 0) {
        a.SetABackgroundColour(i, background_colour);
    } else {
        // A new record gets the colour and an empty string.
        a.AddOne({true_column, background_colour, rtl::String()});
    }
}

void TQXBaseListObject::SetCategoryString(const rtl::String& Value, int32_t true_column) {
    // An empty string is ignored, so this method cannot blank a category.
    if (Value.empty()) {
        return;
    }
    EnsurePrivateObjExists();
    TPrivateSetCols& a = *privateobj->annotations;
    const int32_t i = a.IndexOfTrueColumn(true_column);
    if (i >= 0) {
        a.SetAString(i, Value);
    } else {
        // A new record gets background colour 0, which GetCategory reads as the style's base
        // colour.
        a.AddOne({true_column, 0, Value});
    }
}

TStringTrueColumnAndColourRec TQXBaseListObject::GetCategory(int32_t true_column) const {
    const int32_t i =
        privateobj != nullptr ? privateobj->annotations->IndexOfTrueColumn(true_column) : -1;
    if (i < 0) {
        // With no record, the result is column 0, the standard background colour and an empty
        // string.
        return {0, my_types_mini::BogStandardColours().colours[my_types_mini::tct_background],
                rtl::String()};
    }
    TStringTrueColumnAndColourRec r = privateobj->annotations->GetAStringColumnAndColour(i);
    // Colour 0 means unset and is replaced by the current style's base background.
    if (r.background_colour == 0) {
        r.background_colour =
            TMS_utils::GetABaseTMSBackgroundColour(My_TMSStyleBase::Global_TMSStyle);
    }
    return r;
}

void TQXBaseListObject::ClearCategoryColour(int32_t true_column) {
    if (privateobj == nullptr) {
        return;
    }
    TPrivateSetCols& a = *privateobj->annotations;
    // A negative column resets the colour of every category to 0.
    if (true_column < 0) {
        for (int32_t i = 0; i < a.Count(); ++i) {
            a.SetABackgroundColour(i, 0);
        }
        return;
    }
    const int32_t i = a.IndexOfTrueColumn(true_column);
    if (i >= 0) {
        a.SetABackgroundColour(i, 0);
    }
}

void TQXBaseListObject::AddPrivateJoinInstance(std::unique_ptr<TQXBaseListObject> AJoinInstance) {
    // Without a private part, or with a null member, nothing is added, and the argument frees any
    // member it holds on return.
    if (privateobj == nullptr || AJoinInstance == nullptr) {
        return;
    }
    privateobj->joinlist->AddOwned(std::move(AJoinInstance));
    // Marks the join as holding members made by loading.
    privateobj->fdetails.join_created_in_load = true;
}

void TQXBaseListObject::JoinFrom(TQXBaseListObject* Another) {
    // A null argument or the entry itself is ignored.
    if (Another == nullptr || Another == this) {
        return;
    }
    EnsurePrivateObjExists();
    // Another joins first, and then its own members move under this head, so joins never nest.
    // Example: B heading C and joined to A leaves A with B and C, and B with no members.
    privateobj->joinlist->Add(Another);
    if (Another->privateobj != nullptr) {
        TJoinlist& theirs = *Another->privateobj->joinlist;
        // The loaded-members flag passes on only when members actually move.
        if (theirs.Count() > 0 && Another->privateobj->fdetails.join_created_in_load) {
            privateobj->fdetails.join_created_in_load = true;
        }
        theirs.MoveMembersTo(*privateobj->joinlist);
    }
    Another->EnsurePrivateObjExists();
    // Another gets a private part if it had none, to carry the joined-elsewhere flag.
    Another->privateobj->fdetails.joined_elsewhere = true;
}

rtl::String TQXBaseListObject::MainWordPlusPrefixAndSuffix() {
    return MainWordPrefix() + MainWordOnly() + MainWordSuffix();
}

rtl::String TQXBaseListObject::DataPointerToString(const void* p) const {
    if (p == nullptr) {
        return {};
    }
    // Unicode lists store null-terminated UTF-16. Other lists store null-terminated bytes in the
    // list's code page, or in code page 0 when there is no parent.
    if (Parent != nullptr && Parent->IsTextFormatUnicode()) {
        return rtl::String(static_cast<const char16_t*>(p));
    }
    const char* a = static_cast<const char*>(p);
    const uint32_t cp = Parent != nullptr ? static_cast<uint32_t>(Parent->fcodepage) : 0;
    return Unicode_string_conversion::AnsiConvertedToString(cp, a,
                                                            static_cast<int32_t>(std::strlen(a)));
}

bool TQXBaseListObject::SavePrivateToStream(TQXBaseDataClass* Papai, rtl::TStream& Stream,
                                            const TStoredListInfo& aData) {
    // Returns false with nothing written when the entry has no private part.
    return privateobj != nullptr && privateobj->SaveToStream(Papai, Stream, aData);
}

bool TQXBaseListObject::ReadPrivateFromStream(TQXBaseDataClass* Papai, rtl::TStream& Stream,
                                              const TStoredListInfo& aData) {
    // Returns false without reading when the entry has no private part, so the caller must create
    // one first.
    return privateobj != nullptr && privateobj->ReadFromStream(Papai, Stream, aData);
}

// Takes ownership of w, frees it and returns a new UTF-16 buffer. A null or empty input gives an
// empty buffer; any other input is converted from code page cp and put in precomposed form.
Pointer_UTILS::TOwnedPChar
TQXBaseListObject::BaseConvertedToUnicode(int32_t cp, Pointer_UTILS::TOwnedPAnsichar w) {
    rtl::String s;
    if (w != nullptr && w[0] != '\0') {
        s = Unicode_string_conversion::EnsurePrecomposed(
            Unicode_string_conversion::AnsiConvertedToString(
                static_cast<uint32_t>(cp), w.get(), static_cast<int32_t>(std::strlen(w.get()))));
    }
    Pointer_UTILS::DeletePAnsichar(w);
    return Pointer_UTILS::CheckedNewLenPchar(s.c_str(), static_cast<int32_t>(s.size()));
}

} // namespace work_QX_base
