#pragma once

// Receives the parts of an XML document as XmlResolver walks it: an element's start, each of
// its attributes in document order, then its end. Names and values are valid only during
// the call.
class XmlResolverListener {
public:
    virtual ~XmlResolverListener() = default;
    virtual void onResolveElement(const char* name) = 0;
    virtual void onResolveElementEnd(const char* name) = 0;
    virtual void onResolveAttribute(const char* name, const char* value) = 0;
};
