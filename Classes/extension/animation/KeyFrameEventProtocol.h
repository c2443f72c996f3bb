#pragma once

class KestSpriteNode;

// What a key frame carries: the frame's flag cut into four fields.
struct KeyFrameEventParameter {
    int param1 = 0;  // bits 0-3 of the flag
    int param2 = 0;  // bits 4-7
    int param3 = 0;  // bits 8-11
    int param4 = 0;  // the flag shifted right by 12

    static KeyFrameEventParameter fromFlag(int flag) {
        return {flag & 15, (flag >> 4) & 15, (flag >> 8) & 15, flag >> 12};
    }
};

// How a frame-animation node reports to whoever drives it. The node holds a plain pointer to
// its handler and never deletes it; the handler must outlive its registration.
class KeyFrameEventProtocol {
public:
    virtual ~KeyFrameEventProtocol() = default;
    // A frame whose flag is above 0 has just come on screen (once per showing).
    virtual void KeyFrameEvent(const KestSpriteNode* node, const KeyFrameEventParameter& parameter) = 0;
    // The last counted pass of the node's clip has ended.
    virtual void animationDone(const KestSpriteNode* node) = 0;
};
