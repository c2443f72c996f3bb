/*
 * Walks a node tree by name. findChildByPath splits the path and calls findChildByName for each
 * step, and findChildForKind adds a type check and log lines on top, which the findChildAs
 * template uses.
 */
#include "engine/ui/ChildLookup.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/base/Log.h"
#include "engine/ui/ScrollView.h"

namespace engine {

namespace {

// "engine::Button" rather than the mangled name, for log lines.
std::string kindName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns malloc'ed memory, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace

Node* findChildByName(Node* parent, const std::string& name) {
    if (!parent || name.empty()) return nullptr;
    // Goes through the ScrollView type so that its own getChildByName does the search.
    if (auto* scroll = dynamic_cast<ScrollView*>(parent)) return scroll->getChildByName(name);
    return parent->getChildByName(name);
}

Node* findChildByPath(Node* root, const std::string& path) {
    if (!root || path.empty()) return nullptr;
    Node* node = root;
    std::size_t begin = 0;
    while (node) {
        const std::size_t slash = path.find('/', begin);
        // For "a/b" the first pass takes "a" and sets begin to 2, the second takes "b" and stops.
        // After a trailing slash begin equals the length, so substr gives an empty name and the
        // lookup fails.
        const std::string name = path.substr(begin, slash == std::string::npos ? std::string::npos : slash - begin);
        node = findChildByName(node, name);
        if (slash == std::string::npos) break;
        begin = slash + 1;
    }
    return node;
}

namespace detail {

Node* findChildForKind(Node* root, const std::string& path, const std::type_info& wanted, bool (*isWanted)(Node*)) {
    Node* node = findChildByPath(root, path);
    const std::string rootName = root ? "'" + root->getName() + "'" : "a null node";
    if (!node) {
        log("ui: no node '%s' under %s (wanted a %s)", path.c_str(), rootName.c_str(), kindName(wanted).c_str());
        return nullptr;
    }
    if (!isWanted(node)) {
        log("ui: node '%s' under %s is a %s, not a %s", path.c_str(), rootName.c_str(),
            kindName(typeid(*node)).c_str(), kindName(wanted).c_str());
        return nullptr;
    }
    return node;
}

}  // namespace detail

}  // namespace engine
