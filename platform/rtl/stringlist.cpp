/*
 * Implements the string lists declared in rtl/stringlist.h. TStrings builds its shared operations
 * on a few virtual primitives: Count, Get, Put, Insert, Delete, GetObject and PutObject. Those
 * operations include Add, Exchange, Text, delimited text, name=value access, loading and saving.
 * TStringList supplies the primitives over a vector of string-and-slot items. BeginUpdate and
 * EndUpdate keep a counter and call SetUpdateState only at the outermost level; TStringList turns
 * that into OnChanging/OnChange, and its own edits call Changing and Changed, which stay silent
 * while an update is open. Each TStringList path that removes, replaces or fails to store an
 * object passes it to Drop, which frees it only when the list owns objects.
 */
#include "rtl/stringlist.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "os/safe_write.h"
#include "rtl/ansi_strings.h"
#include "rtl/exceptions.h"
#include "rtl/quicksort.h"

namespace rtl {

namespace {

// Error puts the number into the "%d" of the first two; the last two have none and are given a
// dummy 0.
const char16_t kListIndexError[] = u"List index out of bounds (%d)";
const char16_t kListCapacityError[] = u"List capacity out of bounds (%d)";
const char16_t kDuplicateString[] = u"String list does not allow duplicates";
const char16_t kSortedListError[] = u"Operation not allowed on sorted list";

// Ends an update when it goes out of scope, also when the work in between raises.
class UpdateScope {
public:
    explicit UpdateScope(TStrings& strings) : strings_(strings) { strings_.BeginUpdate(); }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;
    ~UpdateScope() { strings_.EndUpdate(); }

private:
    // Held by reference, so the scope must not outlive the list it brackets.
    TStrings& strings_;
};

// The text up to its first NUL, as the platform's text routines see it.
std::u16string_view UpToNul(const String& s) {
    // Without a NUL, find gives npos and substr keeps the whole text.
    const size_t end = s.find(u'\0');
    return std::u16string_view(s).substr(0, end);
}

bool IsBlankOrControl(Char c) {
    // Everything up to and including the space counts: NUL, tab, CR, LF and the other C0 controls.
    return c <= u' ';
}

// Example: a"b with quote " gives "a""b"; the reserve covers the two outer quotes, and doubled
// inner ones grow past it.
String QuotedWith(const String& s, Char quote) {
    String out;
    out.reserve(s.size() + 2);
    out.push_back(quote);
    for (Char c : s) {
        out.push_back(c);
        if (c == quote)
            out.push_back(quote);
    }
    out.push_back(quote);
    return out;
}

// Reads a quoted item starting at the opening quote at p: doubled quotes stand for one, a
// single quote ends the item. An item without its closing quote runs to the end of text.
String ExtractQuoted(std::u16string_view text, size_t& p, Char quote) {
    String out;
    // Steps over the opening quote; the callers call this only when text[p] is the quote.
    ++p;
    while (p < text.size()) {
        const Char c = text[p];
        if (c == quote) {
            // Example: in "a""b",c from p=0 this reads a, turns the doubled quote at 2–3 into one,
            // reads b, ends at the single quote at 5, and leaves p at 6 on the comma.
            if (p + 1 < text.size() && text[p + 1] == quote) {
                out.push_back(quote);
                p += 2;
                continue;
            }
            ++p;
            return out;
        }
        out.push_back(c);
        ++p;
    }
    return out;
}

// Reads the rest of stream; a stream too large for the platform's 32-bit sizes raises, and so
// does one that gives fewer bytes than its size promised.
TBytes ReadRest(TStream& stream) {
    // Only the bytes from the current position on are read; a stream at or past its end gives an
    // empty buffer.
    const int64_t remaining = stream.Size() - stream.Position();
    if (remaining <= 0)
        return {};
    // Read takes an int32_t count, so a larger remainder cannot be asked for in one call.
    if (remaining > std::numeric_limits<int32_t>::max())
        throw EReadError(u"Stream read error");
    TBytes buffer(static_cast<size_t>(remaining));
    int32_t got = 0;
    while (got < static_cast<int32_t>(remaining)) {
        const int32_t n = stream.Read(buffer.data() + got, static_cast<int32_t>(remaining) - got);
        // A zero read before the size is reached would otherwise loop forever; a negative one is
        // taken as failure too.
        if (n <= 0)
            throw EReadError(u"Stream read error");
        got += n;
    }
    return buffer;
}

void WriteAll(TStream& stream, const TBytes& bytes) {
    // Chunks of 1 GiB fit the int32_t count; a 3 GiB buffer goes out as three writes.
    constexpr size_t kChunk = size_t{1} << 30;
    for (size_t at = 0; at < bytes.size(); at += kChunk) {
        const size_t n = std::min(kChunk, bytes.size() - at);
        stream.WriteBuffer(bytes.data() + at, static_cast<int32_t>(n));
    }
}

} // namespace

// TObjectSlot

TObjectSlot::TObjectSlot(TObject* object) {
    // A null object leaves kind_ skEmpty and word_ 0, equal to the default slot.
    if (object != nullptr) {
        kind_ = skObject;
        word_ = reinterpret_cast<uintptr_t>(object);
    }
}

TObjectSlot TObjectSlot::FromPointer(void* pointer) {
    TObjectSlot slot;
    slot.kind_ = skPointer;
    slot.word_ = reinterpret_cast<uintptr_t>(pointer);
    return slot;
}

TObjectSlot TObjectSlot::FromInt(int32_t value) {
    TObjectSlot slot;
    slot.kind_ = skInteger;
    // Sign-extended through intptr_t, so FromInt(-1) reads back as -1. FromInt(0) is not Assigned,
    // yet it differs from the empty slot under ==, because == also compares the kind.
    slot.word_ = static_cast<uintptr_t>(static_cast<intptr_t>(value));
    return slot;
}

TObject* TObjectSlot::AsObject() const {
    // The kind check keeps an integer or raw pointer from ever reading back as an object.
    return kind_ == skObject ? reinterpret_cast<TObject*>(word_) : nullptr;
}

void* TObjectSlot::AsPointer() const {
    return kind_ == skPointer ? reinterpret_cast<void*>(word_) : nullptr;
}

int32_t TObjectSlot::AsInt() const {
    return kind_ == skInteger ? static_cast<int32_t>(static_cast<intptr_t>(word_)) : 0;
}

// TStrings

TStrings::TStrings() : defaultEncoding_(TEncoding::Default()) {}

// Only the first "%d" is replaced: kListIndexError with 5 gives "List index out of bounds (5)".
void TStrings::Error(const String& msg, int32_t data) const {
    String text = msg;
    const size_t at = text.find(u"%d");
    if (at != String::npos)
        text.replace(at, 2, Utf8ToString(std::to_string(data)));
    throw EListError(text);
}

// Reads the slot before Delete and puts it back with InsertObject, so the base keeps the pairing
// while replacing the item.
void TStrings::Put(int32_t index, const String& s) {
    const TObjectSlot object = GetObject(index);
    Delete(index);
    InsertObject(index, s, object);
}

TObjectSlot TStrings::GetObject(int32_t) const {
    return {};
}

void TStrings::PutObject(int32_t, TObjectSlot) {}

int32_t TStrings::Capacity() const {
    return Count();
}

void TStrings::SetCapacity(int32_t) {}

// The index reported is Count before the insert, which is where Insert is asked to put the string.
int32_t TStrings::Add(const String& s) {
    const int32_t result = Count();
    Insert(result, s);
    return result;
}

int32_t TStrings::AddObject(const String& s, TObjectSlot object) {
    const int32_t result = Add(s);
    PutObject(result, object);
    return result;
}

void TStrings::InsertObject(int32_t index, const String& s, TObjectSlot object) {
    Insert(index, s);
    PutObject(index, object);
}

// Index1's pair is saved before it is overwritten; the update makes the four edits notify once, at
// the outermost level.
void TStrings::Exchange(int32_t index1, int32_t index2) {
    UpdateScope update(*this);
    const String s = Get(index1);
    const TObjectSlot object = GetObject(index1);
    Put(index1, Get(index2));
    PutObject(index1, GetObject(index2));
    Put(index2, s);
    PutObject(index2, object);
}

void TStrings::AddStrings(const TStrings& strings) {
    UpdateScope update(*this);
    // Read once, so adding a list to itself appends each original string once instead of running
    // on.
    const int32_t count = strings.Count();
    for (int32_t i = 0; i < count; ++i)
        AddObject(strings.Get(i), strings.GetObject(i));
}

void TStrings::Assign(const TStrings& source) {
    // Clear would otherwise empty the source before it is copied.
    if (&source == this)
        return;
    UpdateScope update(*this);
    Clear();
    // Encoding and DefaultEncoding are not copied; they stay as they were.
    delimiter_ = source.delimiter_;
    quoteChar_ = source.quoteChar_;
    nameValueSeparator_ = source.nameValueSeparator_;
    strictDelimiter_ = source.strictDelimiter_;
    lineBreak_ = source.lineBreak_;
    AddStrings(source);
}

int32_t TStrings::IndexOf(const String& s) const {
    const int32_t count = Count();
    for (int32_t i = 0; i < count; ++i)
        if (CompareStrings(Get(i), s) == 0)
            return i;
    return -1;
}

int32_t TStrings::IndexOfName(const String& name) const {
    const int32_t count = Count();
    for (int32_t i = 0; i < count; ++i) {
        const String s = Get(i);
        // Only the first separator splits, so "a=b=c" has the name a.
        const size_t at = s.find(nameValueSeparator_);
        if (at != String::npos && CompareStrings(s.substr(0, at), name) == 0)
            return i;
    }
    return -1;
}

int TStrings::CompareStrings(const String& s1, const String& s2) const {
    return AnsiCompareText(s1, s2);
}

void TStrings::BeginUpdate() {
    // Only the step from 0 to 1 calls SetUpdateState; nested begins only count.
    if (updateCount_ == 0)
        SetUpdateState(true);
    ++updateCount_;
}

void TStrings::EndUpdate() {
    if (updateCount_ == 0)
        return; // unbalanced: nothing is open
    --updateCount_;
    if (updateCount_ == 0)
        SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) {}

String TStrings::GetTextStr() const {
    const int32_t count = Count();
    String result;
    // Example: "a" and "b" with CR LF give "a\r\nb\r\n"; an empty list gives "".
    for (int32_t i = 0; i < count; ++i) {
        result += Get(i);
        result += lineBreak_;
    }
    return result;
}

void TStrings::SetTextStr(const String& value) {
    UpdateScope update(*this);
    Clear();
    const std::u16string_view text = UpToNul(value);
    size_t p = 0;
    // Each CR, LF or CR LF ends a line: "a\rb\nc\r\n" gives a, b and c, while "\n\r" gives two
    // empty strings, because LF CR is not one break.
    if (lineBreak_ == u"\r\n") {
        while (p < text.size()) {
            const size_t start = p;
            while (p < text.size() && text[p] != u'\r' && text[p] != u'\n')
                ++p;
            Add(String(text.substr(start, p - start)));
            if (p < text.size() && text[p] == u'\r')
                ++p;
            if (p < text.size() && text[p] == u'\n')
                ++p;
        }
    } else {
        while (p < text.size()) {
            // An empty LineBreak never matches, so the whole text becomes one string; with "|",
            // "a||b|" gives a, '' and b.
            const size_t lb =
                lineBreak_.empty() ? std::u16string_view::npos : text.find(lineBreak_, p);
            const size_t end = lb == std::u16string_view::npos ? text.size() : lb;
            Add(String(text.substr(p, end - p)));
            p = lb == std::u16string_view::npos ? end : end + lineBreak_.size();
        }
    }
}

String TStrings::DelimitedTextWith(Char delimiter, Char quote, bool strict) const {
    const int32_t count = Count();
    // Two quotes parse back as one empty item, while an empty list gives an empty text.
    if (count == 1 && Get(0).empty())
        return String{quote, quote};
    String result;
    for (int32_t i = 0; i < count; ++i) {
        const String s = Get(i);
        bool quoted = false;
        for (Char c : s) {
            if (c == u'\0')
                break; // the platform scans the string as NUL-terminated text
            // Outside strict mode the parser also splits at blanks, so "a b" with c is written as
            // "a b",c.
            if (c == quote || c == delimiter || (!strict && IsBlankOrControl(c))) {
                quoted = true;
                break;
            }
        }
        if (i > 0)
            result.push_back(delimiter);
        result += quoted ? QuotedWith(s, quote) : s;
    }
    return result;
}

void TStrings::SetDelimitedTextWith(const String& value, Char delimiter, Char quote, bool strict) {
    UpdateScope update(*this);
    Clear();
    const std::u16string_view text = UpToNul(value);
    const size_t n = text.size();
    size_t p = 0;
    // In strict mode blanks are data and nothing is skipped.
    auto skipBlanks = [&] {
        if (!strict)
            while (p < n && IsBlankOrControl(text[p]))
                ++p;
    };
    skipBlanks();
    while (p < n) {
        String s;
        // A quote opens a quoted item only at the item's start; a"b,c gives a"b and c.
        if (text[p] == quote) {
            s = ExtractQuoted(text, p, quote);
        } else {
            const size_t start = p;
            // Outside strict mode a blank also ends an item, so "a b" gives a and b with no
            // delimiter.
            while (p < n && text[p] != delimiter && (strict || !IsBlankOrControl(text[p])))
                ++p;
            s = String(text.substr(start, p - start));
        }
        Add(s);
        skipBlanks();
        // One delimiter is taken per item, so "a,,b" gives a, '' and b: the next pass finds the
        // second comma at once and adds an empty string.
        if (p < n && text[p] == delimiter) {
            // Only a delimiter that is the very last character counts: outside strict mode "a, "
            // gives just a, while "a," gives a and ''.
            if (p + 1 == n)
                Add(String()); // a delimiter at the end leaves an empty last item
            ++p;
            skipBlanks();
        }
    }
}

String TStrings::DelimitedText() const {
    return DelimitedTextWith(delimiter_, quoteChar_, strictDelimiter_);
}

void TStrings::SetDelimitedText(const String& value) {
    SetDelimitedTextWith(value, delimiter_, quoteChar_, strictDelimiter_);
}

String TStrings::CommaText() const {
    // Fixed comma, double quote and non-strict rules; Delimiter, QuoteChar and StrictDelimiter do
    // not apply.
    return DelimitedTextWith(u',', u'"', false);
}

void TStrings::SetCommaText(const String& value) {
    SetDelimitedTextWith(value, u',', u'"', false);
}

String TStrings::Names(int32_t index) const {
    const String s = Get(index);
    const size_t at = s.find(nameValueSeparator_);
    return at == String::npos ? String() : s.substr(0, at);
}

String TStrings::Values(const String& name) const {
    const int32_t index = IndexOfName(name);
    return index >= 0 ? ValueFromIndex(index) : String();
}

void TStrings::SetValues(const String& name, const String& value) {
    int32_t index = IndexOfName(name);
    // Example: SetValues("k", "v") on ["a=1"] appends "" and then puts "k=v" there.
    if (!value.empty()) {
        if (index < 0)
            index = Add(String());
        Put(index, name + nameValueSeparator_ + value);
    } else if (index >= 0) {
        Delete(index);
    }
}

String TStrings::ValueFromIndex(int32_t index) const {
    // A negative index gives '' instead of raising; an index past the end still raises through
    // Get.
    if (index < 0)
        return {};
    const String s = Get(index);
    const size_t at = s.find(nameValueSeparator_);
    return at == String::npos ? String() : s.substr(at + 1);
}

void TStrings::SetValueFromIndex(int32_t index, const String& value) {
    if (!value.empty()) {
        if (index < 0)
            index = Add(String());
        // A string without a separator has the name '', so "abc" becomes "=value".
        Put(index, Names(index) + nameValueSeparator_ + value);
    } else if (index >= 0) {
        Delete(index);
    }
}

void TStrings::LoadFromFile(const String& fileName) {
    LoadFromFile(fileName, nullptr);
}

void TStrings::LoadFromFile(const String& fileName, const TEncoding* encoding) {
    TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(stream, encoding);
}

void TStrings::LoadFromStream(TStream& stream) {
    LoadFromStream(stream, nullptr);
}

void TStrings::LoadFromStream(TStream& stream, const TEncoding* encoding) {
    // SetTextStr's own update nests inside this one, so the load notifies once.
    UpdateScope update(*this);
    const TBytes buffer = ReadRest(stream);
    // ANSI stands in when DefaultEncoding was cleared.
    const TEncoding* fallback = defaultEncoding_ != nullptr ? defaultEncoding_ : TEncoding::ANSI();
    // The result is the byte-order mark length to skip, and encoding comes back as the chosen one,
    // since it is used below even when the caller passed null.
    const int32_t skip = TEncoding::GetBufferEncoding(buffer, encoding, fallback);
    const std::span<const uint8_t> body = std::span<const uint8_t>(buffer).subspan(skip);
    String text = encoding->GetString(body);
    // A decoder gives nothing for bytes it cannot read; taking that for an empty text would
    // let a later save empty the file.
    if (text.empty() && !body.empty())
        throw EEncodingError(u"The text cannot be read in its encoding");
    // Set only after reading and decoding succeeded, so either failure leaves Encoding and the
    // strings as they were.
    encoding_ = encoding;
    SetTextStr(text);
}

void TStrings::SaveToFile(const String& fileName) const {
    SaveToFile(fileName, encoding_);
}

// Written to a temporary file beside the name and renamed over it, keeping the replaced file's
// mode: a failed save leaves the old file whole, and a link at the name is replaced, never
// written through. The stream writes the bytes as they are encoded, holding no second copy.
void TStrings::SaveToFile(const String& fileName, const TEncoding* encoding) const {
    os::TSafeFileStream stream(fileName, os::place_replacing, os::ModeToKeep(fileName));
    SaveToStream(stream, encoding);
    // Reached only when every write succeeded; an exception from SaveToStream skips putting the
    // file in place.
    stream.Commit();
}

void TStrings::SaveToStream(TStream& stream) const {
    SaveToStream(stream, encoding_);
}

void TStrings::SaveToStream(TStream& stream, const TEncoding* encoding) const {
    if (encoding == nullptr)
        encoding = encoding_ != nullptr ? encoding_ : defaultEncoding_;
    if (encoding == nullptr)
        encoding = TEncoding::ANSI();
    // The whole text is encoded before anything is written, so a failing encode writes nothing.
    const TBytes bytes = encoding->GetBytes(GetTextStr());
    WriteAll(stream, encoding->GetPreamble());
    WriteAll(stream, bytes);
}

// TStringList

TStringList::TStringList(bool ownsObjects) : OwnsObjects(ownsObjects) {}

TStringList::~TStringList() {
    // Cleared first so that the teardown fires no events.
    OnChange = nullptr;
    OnChanging = nullptr;
    std::vector<Item> items;
    // The items are moved out before any object is freed, so code run by a freed object's
    // destructor finds the list empty.
    items.swap(items_);
    for (const Item& item : items)
        Drop(item.object);
}

void TStringList::IndexError(int32_t index) const {
    Error(kListIndexError, index);
}

void TStringList::Drop(TObjectSlot slot) const {
    // Only object slots free anything: AsObject is null for pointers and integers, and deleting
    // null does nothing.
    if (OwnsObjects)
        delete slot.AsObject();
}

void TStringList::Changed() {
    // Silent inside an update; the closing EndUpdate reports the whole batch once.
    if (UpdateCount() == 0 && OnChange)
        OnChange(this);
}

void TStringList::Changing() {
    if (UpdateCount() == 0 && OnChanging)
        OnChanging(this);
}

void TStringList::SetUpdateState(bool updating) {
    // BeginUpdate calls this before raising the count and EndUpdate after lowering it to 0, so
    // UpdateCount is 0 here and the events fire.
    if (updating)
        Changing();
    else
        Changed();
}

void TStringList::Put(int32_t index, const String& s) {
    if (sorted_)
        Error(kSortedListError, 0);
    CheckIndex(index);
    Changing();
    // Stored in place, unlike the base Put, so the slot is untouched.
    items_[index].string = s;
    Changed();
}

TObjectSlot TStringList::GetObject(int32_t index) const {
    CheckIndex(index);
    return items_[index].object;
}

void TStringList::PutObject(int32_t index, TObjectSlot object) {
    CheckIndex(index);
    Changing();
    const TObjectSlot old = items_[index].object;
    items_[index].object = object;
    // Putting the same object back does not free it; replacing an object by an integer does free
    // the object.
    if (old.AsObject() != object.AsObject())
        Drop(old); // an owned object that is replaced would be lost otherwise
    Changed();
}

void TStringList::Grow() {
    // Capacity runs 0, 4, 8, 12, 28, 44, 60, 76, 95: +4 up to 8, +16 up to 64, then a quarter.
    int32_t delta = 4;
    if (capacity_ > 64)
        delta = capacity_ / 4;
    else if (capacity_ > 8)
        delta = 16;
    SetCapacity(capacity_ + delta);
}

void TStringList::SetCapacity(int32_t newCapacity) {
    if (newCapacity < Count())
        Error(kListCapacityError, newCapacity);
    // Zero on an empty list releases the vector's storage; reserve never shrinks it.
    if (newCapacity == 0 && items_.empty())
        std::vector<Item>().swap(items_);
    else
        items_.reserve(static_cast<size_t>(newCapacity));
    // Capacity reports this field, which can be lower than what the vector holds.
    capacity_ = newCapacity;
}

int32_t TStringList::Add(const String& s) {
    return AddObject(s, TObjectSlot());
}

int32_t TStringList::AddObject(const String& s, TObjectSlot object) {
    int32_t index = Count();
    try {
        // Find leaves index at the insert position; unsorted lists keep Count.
        if (sorted_ && Find(s, index)) {
            switch (duplicates_) {
            case dupIgnore:
                // The object passed in is freed, when owned, unless it is the very one already
                // stored there.
                if (items_[index].object.AsObject() != object.AsObject())
                    Drop(object);
                return index;
            case dupError:
                // Error never returns, so nothing falls through to dupAccept; the catch below
                // frees the owned object.
                Error(kDuplicateString, 0);
            case dupAccept:
                break;
            }
        }
    } catch (...) {
        Drop(object);
        throw;
    }
    InsertItem(index, s, object);
    return index;
}

bool TStringList::Holds(const TObject* object) const {
    return std::any_of(items_.begin(), items_.end(),
                       [object](const Item& item) { return item.object.AsObject() == object; });
}

int32_t TStringList::AddObject(const String& s, std::unique_ptr<TObject> object) {
    TObject* const raw = object.release(); // from here the list frees it when it does not keep it
    int32_t index;
    try {
        // An owning list has already dropped the object inside this call when it fails.
        index = AddObject(s, TObjectSlot(raw));
    } catch (...) {
        // Holds guards the case where the item was stored and a later step threw, such as an
        // OnChange handler.
        if (!OwnsObjects && !Holds(raw))
            delete raw;
        throw;
    }
    // A non-owning list that kept another item, as under dupIgnore, did not store raw, so it is
    // freed here.
    if (!OwnsObjects && (index < 0 || index >= Count() || items_[index].object.AsObject() != raw))
        delete raw;
    return index;
}

void TStringList::Insert(int32_t index, const String& s) {
    InsertObject(index, s, TObjectSlot());
}

void TStringList::InsertObject(int32_t index, const String& s, TObjectSlot object) {
    try {
        // Checked inside the try, so a rejected owned object is dropped.
        if (sorted_)
            Error(kSortedListError, 0);
        // Index == Count is allowed and appends.
        if (index < 0 || index > Count())
            Error(kListIndexError, index);
    } catch (...) {
        Drop(object);
        throw;
    }
    InsertItem(index, s, object);
}

void TStringList::InsertItem(int32_t index, const String& s, TObjectSlot object) {
    try {
        // A throw from the OnChanging handler, Grow or the insert means the item was not stored,
        // so its object is dropped.
        Changing();
        // Growing when full keeps capacity_ at or above Count.
        if (Count() == capacity_)
            Grow();
        items_.insert(items_.begin() + index, Item{s, object});
    } catch (...) {
        Drop(object); // not stored
        throw;
    }
    // Outside the try: the item is stored by now, and an OnChange exception must not free its
    // object.
    Changed();
}

void TStringList::Delete(int32_t index) {
    CheckIndex(index);
    Changing();
    // Copied before the erase and freed after it, so the list no longer refers to the object when
    // it dies.
    const TObjectSlot object = items_[index].object;
    items_.erase(items_.begin() + index);
    Drop(object);
    Changed();
}

void TStringList::Clear() {
    // An empty list changes nothing and fires no events.
    if (items_.empty())
        return;
    Changing();
    std::vector<Item> items;
    items.swap(items_);
    capacity_ = 0;
    for (const Item& item : items)
        Drop(item.object);
    Changed();
}

void TStringList::Exchange(int32_t index1, int32_t index2) {
    CheckIndex(index1);
    CheckIndex(index2);
    Changing();
    // Uses ExchangeItems rather than Put, so it also works on sorted lists and keeps each slot
    // with its string.
    ExchangeItems(index1, index2);
    Changed();
}

void TStringList::Assign(const TStrings& source) {
    // The strings are added under this list's own Sorted and Duplicates, copied only afterwards; a
    // sorted dupIgnore target drops the source's duplicates.
    TStrings::Assign(source);
    if (const auto* list = dynamic_cast<const TStringList*>(&source);
        list != nullptr && list != this) {
        caseSensitive_ = list->caseSensitive_;
        duplicates_ = list->duplicates_;
        sorted_ = list->sorted_;
    }
}

bool TStringList::Find(const String& s, int32_t& index) const {
    bool result = false;
    int32_t l = 0;
    int32_t h = Count() - 1;
    while (l <= h) {
        const int32_t i = static_cast<int32_t>(static_cast<uint32_t>(l + h) >> 1);
        // Example: Find("b") in [a, b, b, c]: i=1 matches and h=0; with dupAccept, i=0 gives a<b
        // and l=1, so index is 1.
        const int c = CompareStrings(items_[i].string, s);
        if (c < 0) {
            l = i + 1;
        } else {
            h = i - 1;
            if (c == 0) {
                result = true;
                if (duplicates_ != dupAccept)
                    l = i;
            }
        }
    }
    // When nothing matches, l is the insert position: Find("bb") in [a, c] gives 1.
    index = l;
    return result;
}

int32_t TStringList::IndexOf(const String& s) const {
    if (!sorted_)
        return TStrings::IndexOf(s);
    int32_t index;
    return Find(s, index) ? index : -1;
}

int TStringList::CompareStrings(const String& s1, const String& s2) const {
    return caseSensitive_ ? AnsiCompareStr(s1, s2) : AnsiCompareText(s1, s2);
}

void TStringList::Sort() {
    CustomSort([](TStringList& list, int32_t index1, int32_t index2) {
        return list.CompareStrings(list.items_[index1].string, list.items_[index2].string);
    });
}

void TStringList::CustomSort(const TStringListSortCompare& compare) {
    // Sorted lists return here; SetSorted sorts before setting sorted_, so Sort still works from
    // there.
    if (sorted_ || Count() <= 1)
        return;
    // The comparison works on indices, so the pivot is an index that follows its item.
    struct Sorter {
        TStringList& list;
        const TStringListSortCompare& compare;

        // The pivot is an index, and Exchange moves it with its item so it keeps naming the same
        // string.
        int32_t Pivot(int32_t index) const { return index; }
        int Compare(int32_t index, int32_t pivot) const { return compare(list, index, pivot); }
        void Exchange(int32_t i, int32_t j, int32_t& pivot) const {
            list.ExchangeItems(i, j);
            if (pivot == i)
                pivot = j;
            else if (pivot == j)
                pivot = i;
        }
    };
    // One Changing/Changed pair brackets the whole sort rather than each swap.
    Changing();
    Sorter sorter{*this, compare};
    QuickSort(sorter, 0, Count() - 1);
    Changed();
}

void TStringList::SetSorted(bool sorted) {
    if (sorted_ == sorted)
        return;
    if (sorted)
        Sort();
    // Set after Sort, since CustomSort returns at once on a sorted list.
    sorted_ = sorted;
}

void TStringList::SetCaseSensitive(bool caseSensitive) {
    if (caseSensitive_ == caseSensitive)
        return;
    caseSensitive_ = caseSensitive;
    if (sorted_) {
        // Clearing and setting Sorted re-sorts with the new comparison.
        SetSorted(false);
        SetSorted(true);
    }
}

} // namespace rtl
