// The root of the platform's class tree.
#pragma once

#include "rtl/strings.h"

namespace rtl {

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = default;
    TObject& operator=(const TObject&) = default;
    virtual ~TObject() = default;

    // The unqualified C++ name of the dynamic type ("TList" for an rtl::TList).
    String ClassName() const;
};

} // namespace rtl
