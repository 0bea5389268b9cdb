// The small records, enumerations and shared variables of the owning lists. Numbers in stored
// forms are little-endian; "string" fields are rtl::String.
#pragma once

#include <cstdint>

#include "foundation/basic_types_records.h"
#include "foundation/my_types.h"
#include "rtl/dates.h"
#include "rtl/strings.h"

namespace rtl {
class TStringList;
}

namespace Useful_Classes_base {

// The largest count of UTF-16 code units that ReadAString(Stream) accepts (5000 at load).
extern int32_t global_string_safety_limit;
// The row width handed from a multi-integer list to its row holders while it reads.
extern int32_t global_temp_Longint;
// Read by the comparisons that honour a descending order (the frequency sort of
// TCardinalAndFreqList and the string-list sorts); the last sort leaves it as it set it.
extern bool global_descending_sort;

// Which field of a pair of integers an operation uses.
enum T2LongintSort : uint8_t { t2_long0, t2_long1 };

// As a list's width, the number of integers per row; as a column argument, the 0-based column.
enum TMultiLongintSize : uint8_t { tml_0, tml_1, tml_2, tml_3, tml_4, tml_5, tml_6 };

struct T2_longint_rec {
    int32_t long0 = 0;
    int32_t long1 = 0;
};

struct T3_longint_rec {
    int32_t long0 = 0;
    int32_t long1 = 0;
    int32_t long2 = 0;
};

struct T4_longint_rec {
    int32_t long0 = 0;
    int32_t long1 = 0;
    int32_t long2 = 0;
    int32_t long3 = 0;
};

struct T5_longint_rec {
    int32_t long0 = 0;
    int32_t long1 = 0;
    int32_t long2 = 0;
    int32_t long3 = 0;
    int32_t long4 = 0;
};

struct T6_longint_rec {
    int32_t long0 = 0;
    int32_t long1 = 0;
    int32_t long2 = 0;
    int32_t long3 = 0;
    int32_t long4 = 0;
    int32_t long5 = 0;
};

// Two pointers that nothing here owns or follows.
struct T2_Pointer {
    void* p1 = nullptr;
    void* p2 = nullptr;
};

struct TWordFreqAndSourceNum {
    rtl::String w;
    int32_t f = 0; // a frequency
    int32_t source_num = 0;
};

struct T2LongintAndSingleRec {
    T2_longint_rec t2;
    float s = 0.0f;
};

struct T3LongintAndSingleRec {
    T3_longint_rec t3;
    float s = 0.0f;
};

// The field the platform calls "int" is int_ (a C++ keyword otherwise).
struct TIntegerAndSingleRec {
    int32_t int_ = 0;
    float s = 0.0f;
};

// The same pair under the names a scoring caller uses.
struct TIntegerAndSingleForScoringRec {
    int32_t n = 0;
    float score = 0.0f;
};

struct Tdouble_cardinal_rec {
    uint32_t card1 = 0;
    uint32_t card2 = 0;
};

struct Ttriple_cardinal_rec {
    uint32_t card1 = 0;
    uint32_t card2 = 0;
    uint32_t card3 = 0;
};

struct TIntegerAnd3CardinalsRec {
    int32_t freq = 0;
    Ttriple_cardinal_rec value;
};

struct TIntegerAnd2CardinalsRec {
    int32_t freq = 0;
    Tdouble_cardinal_rec value;
};

struct TCardinalAndFreq {
    uint32_t c = 0;
    int32_t f = 0;
};

struct T2StringsAnd2IntegersRec {
    int32_t int1 = 0;
    int32_t int2 = 0;
    rtl::String s1;
    rtl::String s2;
};

struct TMeanAndSD {
    float mean = 0.0f;
    float sd = 0.0f;
};

struct TStringAndMeanAndSD_rec {
    TMeanAndSD score;
    rtl::String extra;
};

struct TStringAndIntegerRec {
    rtl::String s;
    int32_t i = 0;
};

// One file found by the folder walker (the one record, shared with basic_types).
using TMySearchRec = basic_types::TMySearchRec;

// One file of a folder-efficient file list: its folder is an index into that list's folders
// (negative: none).
struct TMySimpleSearchRec {
    rtl::TDateTime DateTime = 0.0;
    int64_t Size = 0;
    int32_t folder_number = 0;
    rtl::String ShortName; // the file name without folder
};

struct TWordAndSearchFlags {
    rtl::String wd;
    my_types::TMySearchFlags flags;
};

struct TSearchContextRec {
    TWordAndSearchFlags mainwd;
    int32_t n_wanted = 0;
    TWordAndSearchFlags context_words[2];
    int32_t context_seek_span = 0;
    int32_t otherSWs_required = 0;
};

// These four only bundle references for a caller that needs two results at once; they own
// nothing, and whoever receives one frees the lists in it.
struct TStringListAndBoolean {
    rtl::TStringList* SLIst = nullptr;
    bool b = false;
};

struct TStringListAndInteger {
    rtl::TStringList* SLIst = nullptr;
    int32_t n = 0;
};

struct T2Stringlists {
    rtl::TStringList* list1 = nullptr;
    rtl::TStringList* list2 = nullptr;
};

struct TFilesAndDirsRec {
    rtl::TStringList* files = nullptr;
    rtl::TStringList* dirs = nullptr;
};

// The records of the exchange routines.
struct TSmallAndLongRec {
    int16_t small = 0;
    int32_t long_ = 0;
};

struct TPointerAnd2CardinalsRec {
    void* p = nullptr;
    uint32_t card1 = 0;
    uint32_t card2 = 0;
};

struct TIndexAndPointerRec {
    int32_t index = 0;
    void* p = nullptr;
};

} // namespace Useful_Classes_base
