#pragma once

#include <string>
#include <typeinfo>

#include "engine/scene/Node.h"

// Finding the nodes of a layout by name. A path is names joined by "/": each name is looked up
// among the direct children of the node before it ("a/b" is child "b" of child "a"). The
// children of a scroll view are those of its inner container. Empty names ("a//b", a leading
// or trailing "/") find nothing.
namespace engine {

// Direct child of `parent` named `name`; null when absent or when `parent` is null. Quiet.
Node* findChildByName(Node* parent, const std::string& name);
// The node at `path` under `root`; null when any step is missing. Quiet.
Node* findChildByPath(Node* root, const std::string& path);

namespace detail {
// The node at `path`, or null after a log line naming the path and, when the node exists but
// is not a `wanted`, the kind it is.
Node* findChildForKind(Node* root, const std::string& path, const std::type_info& wanted,
                       bool (*isWanted)(Node*));
}  // namespace detail

// The node at `path` as a T, or null with a log line when it is missing or of another kind
// (the same name can be a different kind in different files).
template <class T>
T* findChildAs(Node* root, const std::string& path) {
    Node* node = detail::findChildForKind(root, path, typeid(T),
                                          [](Node* n) { return dynamic_cast<T*>(n) != nullptr; });
    return dynamic_cast<T*>(node);
}

}  // namespace engine
