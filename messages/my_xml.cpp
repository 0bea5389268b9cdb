/*
 * Keeps only the ASCII letters of a string, in their order, to make an XML element name.
 */
#include "messages/my_xml.h"

namespace my_xml {

rtl::String LegalXMLElementTypeNamefromString(const rtl::String& s) {
    rtl::String result;
    result.reserve(s.size());
    for (char16_t c : s)
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            result.push_back(c);
    return result;
}

} // namespace my_xml
