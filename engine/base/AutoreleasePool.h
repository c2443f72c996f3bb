#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// One pool for the whole engine; the director drains it as the last phase of each frame.
class AutoreleasePool {
public:
    static AutoreleasePool& shared();

    void add(Ref* object);
    // Releases every pending object once, in the order they were added. Objects autoreleased
    // while draining (by destructors) are released in the same drain.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t pendingCount() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
};

}  // namespace engine
