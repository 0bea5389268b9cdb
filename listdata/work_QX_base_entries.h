// The entries of a result list: the base of every tool's entry class, with the virtual
// operations through which a tool exposes its data by column, and the private object that
// carries what the list data model itself attaches to an entry (flags, bookmark, categories,
// extra fonts, joined members).
//
// Private part of an entry (little-endian), as TPrivateObj::SaveToStream writes it:
// - the extra font list (Wdef::TExtraFontList stream form for the list's stored version);
// - when the header's can_save_deleted is set: one byte, the deleted flag;
// - UInt16 marker 254;
// - Int32 version (at least 4);
// - the 28 bytes of TPrivateDetailsRec3, then the category list (Int32 count, then per item
//   Int32 true column, Int32 background colour, stream string).
// Older forms read: a marker below 254 is itself the one-character category text of the Set
// column, followed by the matched byte; marker 254 with version 0 or 1 is followed by the
// joined byte, a stream string category and the matched byte; version 2 by 8 detail bytes and
// a stream string category; version 3 by 28 detail bytes and a stream string category. An
// old category goes to the Set column of the list's type with to_v3_category_colour.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/Pointer_UTILS.h"
#include "foundation/Useful_Classes_stringlist_sorts.h"
#include "foundation/Wdef.h"
#include "foundation/basic_types_grid.h"
#include "listdata/work_base_elements.h"
#include "rtl/lists.h"
#include "rtl/object.h"
#include "rtl/streams.h"
#include "rtl/strings.h"
#include "textproc/QXBaseHolderUnit.h"

namespace work_QX_base {

class TQXBaseDataClass;
class TQXSister;
class TQXBaseListObject;

// How a list makes its entries: a new entry of the tool's class for list AParent and holder
// aGranny.
using TQXBaseListObjectClass = std::function<std::unique_ptr<TQXBaseListObject>(
    TQXSister* AParent, QXBaseHolderUnit::TQXBaseHolder* aGranny)>;

// The categories of an entry: one item per true column that has one (text, true column,
// background colour, 0 for none).
class TPrivateSetCols : public Useful_Classes_stringlist_sorts::TStringColumnAndColourList {
public:
    TPrivateSetCols() = default;
};

// The members joined under an entry. They are other entries of the list, which the join
// list does not own, except the members created for it while loading (AddOwned) and the
// entries it took over when they left the list (Adopt): those it frees when it drops them
// (Delete, Remove, Clear, destruction) unless they are extracted. A member created while
// loading is a copy that stands for the list's entry of the same word; an adopted one stands
// for no other entry.
class TJoinlist : public rtl::TList {
public:
    TJoinlist() = default;
    ~TJoinlist() override;
    int32_t Add(TQXBaseListObject* member);
    // The list takes the member.
    int32_t AddOwned(std::unique_ptr<TQXBaseListObject> member);
    // Whether the list owns the member.
    bool Owns(const TQXBaseListObject* member) const;
    // The list takes over a member it holds (one leaving its result list for good). False when
    // it does not hold the member.
    bool Adopt(TQXBaseListObject* member);
    // Whether the list owns the member because it took it over (Adopt), not as a copy made by
    // loading.
    bool Adopted(const TQXBaseListObject* member) const;
    // The member at index; a bad index raises EListError.
    TQXBaseListObject* Get(int32_t index) const;
    // Moves every member to Another's end, with its ownership (adopted or not), leaving this
    // list empty.
    void MoveMembersTo(TJoinlist& Another);
    // The members' frequencies, preceded by head_value when it is not 0, padded with 0 to at
    // least max_allowed values; when max_allowed is above 0 and there are more, the largest
    // max_allowed of them, largest first.
    std::vector<int32_t> AsArrayOfIntegers(int32_t head_value, int32_t max_allowed) const;

protected:
    void Notify(void* item, rtl::TListNotification action) override;

private:
    struct TOwned {
        const void* member;
        bool adopted; // taken over by Adopt, not created while loading
    };
    std::vector<TOwned> owned_;
};

// What the list data model attaches to an entry.
// Owns a T that is made on first use: *, -> and get() make an empty one when there is none,
// so most entries, which never have categories, fonts or members, carry no list at all.
// Testing it tells whether one was made.
template <class T> class TMadeOnUse {
public:
    TMadeOnUse() = default;
    TMadeOnUse& operator=(std::unique_ptr<T> p) {
        p_ = std::move(p);
        return *this;
    }
    T* get() const {
        if (p_ == nullptr)
            p_ = std::make_unique<T>();
        return p_.get();
    }
    T& operator*() const { return *get(); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return p_ != nullptr; }

private:
    mutable std::unique_ptr<T> p_;
};

class TPrivateObj : public rtl::TObject {
public:
    TPrivateObj();
    // Frees the three lists; of the join members only those created for it while loading.
    ~TPrivateObj() override;

    work_base_elements::TPrivateDetailsRec3 fdetails;
    TMadeOnUse<TPrivateSetCols> annotations;
    TMadeOnUse<Wdef::TExtraFontList> ExtraFontList;
    TMadeOnUse<TJoinlist> joinlist;

    // Writes the private part. False, with neither the marker nor anything after it written,
    // when the extra font list cannot be written; False when the stream fails.
    bool SaveToStream(TQXBaseDataClass* Papai, rtl::TStream& Stream,
                      const work_base_elements::TStoredListInfo& aStoredListInfo);
    // Reads a private part of any form (the list's stored version and the marker decide).
    // Marks found are counted in Papai's MarcacoesExistentes; old single categories go to the
    // Set column of Papai's list type. False when a part is cut short or the stream fails.
    bool ReadFromStream(TQXBaseDataClass* Papai, rtl::TStream& Stream,
                        const work_base_elements::TStoredListInfo& aStoredListInfo);
    // It holds nothing a new one does not, as far as a save shows (its version at most the
    // one saves write, no list made): an entry can do without it.
    bool SavesAsANewOne() const;
};

// The base of every tool's entry class.
class TQXBaseListObject : public rtl::TObject {
public:
    TQXBaseListObject(TQXSister* AParent, QXBaseHolderUnit::TQXBaseHolder* aGranny);
    ~TQXBaseListObject() override;

    QXBaseHolderUnit::TQXBaseHolder* Granny = nullptr; // not owned
    std::unique_ptr<TPrivateObj> privateobj;           // created when first needed
    TQXSister* Parent = nullptr;                       // the entry's list; not owned

    // What a tool overrides; the bodies here are the neutral ones.
    virtual bool IsCurrentGridRow();
    virtual void SetCurrentGridRow(bool Value);
    virtual void ZeroTheDataRec();
    virtual void ConvertEntryToUnicode(int32_t cp);
    virtual bool IsDuplicateOf(TQXBaseListObject* Another);
    virtual int32_t FrequencyNum();
    virtual Wdef::TNumberDisplayAndSinglesRec GetAValueAsSingle(int32_t RowNum, int32_t TrueCol);
    virtual float GetDispersion();
    // MainNTexts, MainWordFrequency, GetDispersion and prefix, word and suffix.
    virtual work_base_elements::TWord_entry_String_rec JoinedWordDatum();
    // When the list type has a Set column: the prefixed and suffixed main word becomes the
    // category text of that column, True. Otherwise False.
    virtual bool MainWordCopiedToSetColumn();
    virtual rtl::String MainWordOnly();
    virtual rtl::String MainWordPrefix();
    virtual rtl::String MainWordSuffix();
    // The list's number of (TrueCol, RowNum) with the decimals of heading TrueCol (0 when there
    // is no such heading), without thousands separators.
    virtual rtl::String GetAWordAsString(int32_t RowNum, int32_t TrueCol);
    virtual rtl::String GetAWordPlusAffixesAsString(int32_t RowNum, int32_t TrueCol);
    virtual void SetAWordAsString(int32_t RowNum, int32_t TrueCol, const rtl::String& Value);
    virtual rtl::String GetAPrefixAsString(int32_t TrueCol);
    virtual void SetAPrefixAsString(int32_t RowNum, int32_t TrueCol, const rtl::String& Value);
    virtual rtl::String GetASuffixAsString(int32_t TrueCol);
    virtual void SetASuffixAsString(int32_t RowNum, int32_t TrueCol, const rtl::String& Value);
    // The tool's own data; here nothing is read or written.
    virtual bool ReadFromStream(rtl::TStream& Stream);
    virtual bool SaveToStream(rtl::TStream& Stream);
    virtual int32_t ThisListsConcordanceMidpoint();
    virtual void* MainWordAsPointer();
    virtual int32_t ThisListsMainWordColumn();
    virtual int32_t MainNTexts();
    virtual int32_t MainWordFrequency();
    virtual int32_t MainWordLength();

    void EnsurePrivateObjExists();
    bool PrivateObjExists() const { return privateobj != nullptr; }

    // False, 0 or nil without a private object.
    bool IsDeleted() const;
    bool IsMatched() const;
    bool JoinedElsewhere() const;
    Wdef::TMarkedF5Item IsMarked() const;
    bool HasJoined() const;
    int32_t JoinCount() const;
    TJoinlist* OwnJoinlist() const;
    // Takes ownership of member, one of this head's joined entries that the list no longer
    // holds, so that the head frees it when unjoined (marked as a join made in loading). False,
    // owning nothing, when member is not among its joined entries.
    bool AdoptMember(TQXBaseListObject* member);
    // All zero without a private object.
    work_base_elements::TPrivateDetailsRec3 PrivateDetails() const;

    // These create the private object first.
    void SetABookMarknumber(int32_t n);
    void SetNotForSaving(bool Value);
    // Stores a mark; marcado_clear without a private object changes nothing.
    void SetMarked(Wdef::TMarkedF5Item Value);
    // Replaces the item of Value's true column, or adds one.
    void SetCategory(const basic_types::TStringTrueColumnAndColourRec& Value);
    // Sets the colour of that column's item, or adds an item with no text.
    void SetCategoryColour(int32_t background_colour, int32_t true_column);
    // Nothing for an empty text; else sets or adds the item's text.
    void SetCategoryString(const rtl::String& Value, int32_t true_column);

    // The item of that column, a stored colour of 0 given as the current style's background.
    // Without one: column 0, no text and the standard background colour.
    basic_types::TStringTrueColumnAndColourRec GetCategory(int32_t true_column) const;
    // A negative column clears the colour of every item; otherwise of that column's item.
    void ClearCategoryColour(int32_t true_column);

    // Loading: appends a member created for this entry to the join list of the existing private
    // object, which takes it, and sets join_created_in_load. Without a private object the
    // member is freed.
    void AddPrivateJoinInstance(std::unique_ptr<TQXBaseListObject> AJoinInstance);
    // Joins Another under this entry, one level deep: Another's own members move here too and
    // Another is marked joined elsewhere.
    void JoinFrom(TQXBaseListObject* Another);

    // MainWordPrefix + MainWordOnly + MainWordSuffix.
    rtl::String MainWordPlusPrefixAndSuffix();
    // The NUL-terminated text at p in the list's width ('' for nil): UTF-16 when the list's text
    // format is fc_UTF16, else 8-bit text in the list's code page.
    rtl::String DataPointerToString(const void* p) const;
    void SetParentAs(TQXSister* Value) { Parent = Value; }

    // A copy made by loading and the entry of its list it was made for name each other, in
    // memory only (never stored): so that, where a list holds the word twice, the entry a copy
    // stands for is known. The link is only compared with entries, never followed, and is
    // dropped when either is freed; it stays while a merge leaves its ends in two lists.
    // Linking drops both sides' earlier links.
    void LinkCopyAndEntry(TQXBaseListObject* other);
    void DropCopyLink();
    // The other side of the link; nil when there is none.
    const TQXBaseListObject* CopyLink() const { return copy_link_; }
    // A new UTF-16 copy of the NUL-terminated 8-bit w read in code page cp (precomposed); w is
    // freed. A nil or empty w gives a new empty text.
    static Pointer_UTILS::TOwnedPChar BaseConvertedToUnicode(int32_t cp,
                                                             Pointer_UTILS::TOwnedPAnsichar w);

    // The private part; the private object must exist (EnsurePrivateObjExists). False without
    // one.
    bool SavePrivateToStream(TQXBaseDataClass* Papai, rtl::TStream& Stream,
                             const work_base_elements::TStoredListInfo& aData);
    bool ReadPrivateFromStream(TQXBaseDataClass* Papai, rtl::TStream& Stream,
                               const work_base_elements::TStoredListInfo& aData);

private:
    TQXBaseListObject* copy_link_ = nullptr;
};

} // namespace work_QX_base
