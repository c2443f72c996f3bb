/*
 * Passes the attributes of a single element to a listener by following tinyxml2's attribute list.
 * Child elements are not visited, so each element needs its own call.
 */
#include "extension/xml/XmlResolver.h"

#include <tinyxml2.h>

#include "engine/base/Log.h"
#include "extension/xml/XmlResolverListener.h"

void XmlResolver::loadXml(const char*, XmlResolverListener*) {}

void XmlResolver::resolveAttribute(tinyxml2::XMLElement* element, XmlResolverListener* listener) {
    ENGINE_CHECK(element != nullptr, "XmlResolver::resolveAttribute-element cannot be null!");
    ENGINE_CHECK(listener != nullptr, "XmlResolver::resolveAttribute-listener cannot be null!");
    // An element without attributes gives a null first attribute, and the listener is not called.
    for (const tinyxml2::XMLAttribute* attribute = element->FirstAttribute(); attribute;
         attribute = attribute->Next()) {
        listener->onResolveAttribute(attribute->Name(), attribute->Value());
    }
}
