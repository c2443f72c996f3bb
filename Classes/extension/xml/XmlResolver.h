#pragma once

namespace tinyxml2 {
class XMLElement;
}

class XmlResolverListener;

// Hands the parts of an XML document to a listener.
class XmlResolver {
public:
    virtual ~XmlResolver() = default;
    // Does nothing: no running path loads an XML document through here, so the walk was never
    // wired and the listener hears nothing. Callers get no records from it.
    virtual void loadXml(const char* file, XmlResolverListener* listener);
    // One onResolveAttribute(name, value) per attribute of `element`, in document order. Both
    // arguments must be given.
    virtual void resolveAttribute(tinyxml2::XMLElement* element, XmlResolverListener* listener);
};
