#pragma once

#include <string>

#include "tests/support/TempFolder.h"

namespace fuzzsupport {

// A resource root and a writable folder of their own in a temp folder ($TMPDIR, else
// /dev/shm), for targets whose reader takes a file name or opens the files that content names.
// FileUtils is pointed at them on construction; the destructor destroys FileUtils and removes
// the folder. Targets keep one for the whole run (a function-local static) and rewrite the
// input file each time.
class ContentRoot {
public:
    ContentRoot();
    ~ContentRoot();
    ContentRoot(const ContentRoot&) = delete;
    ContentRoot& operator=(const ContentRoot&) = delete;

    // Both end in "/".
    const std::string& root() const { return m_root; }
    const std::string& writable() const { return m_writable; }

    // Writes `bytes` to root() + `relative`, making the folders on the way.
    void write(const std::string& relative, const std::string& bytes) const;
    // The same under writable().
    void writeWritable(const std::string& relative, const std::string& bytes) const;
    // A picture as far as the engine reads one: the PNG signature and an IHDR header giving
    // `width` × `height` pixels (nothing past the header is ever decoded).
    void writePicture(const std::string& relative, unsigned width, unsigned height) const;
    // Copies the folder `sourceFolder` of the source tree ("tests/fixtures/ui") with everything
    // in it to root() + `relative`.
    void copyFromSource(const std::string& sourceFolder, const std::string& relative = "") const;

    // The path of `relative` in the source tree, for targets that read shipped files in place.
    static std::string sourcePath(const std::string& relative);

private:
    testsupport::TempFolder m_base;  // removed after the destructor has let FileUtils go
    std::string m_root;              // m_base's path + "res/"
    std::string m_writable;          // m_base's path + "save/"
};

// The target's one content root for the whole run: made on the first call, which also hands it
// to `prepare` (writing the files every input reads); later calls return it as it is. Each
// target passes its own lambda, so each gets a root of its own.
template <class Prepare>
const ContentRoot& preparedContentRoot(Prepare prepare) {
    static ContentRoot root;
    static const bool ready = (prepare(root), true);
    (void)ready;
    return root;
}

}  // namespace fuzzsupport
