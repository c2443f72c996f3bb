#pragma once

#include <string>

#include "engine/scene/BlendFunc.h"
#include "engine/scene/BlendProtocol.h"
#include "engine/scene/Node.h"
#include "extension/animation/KeyFrameEventProtocol.h"

namespace engine {
class Array;
}

class KestFrame;
class KestSprite;

// Plays the clips of one frame-animation file (".dat"; see KestAnimationLoader.h for the
// format). The node owns its clips; the frame on show has its module sprites in the draw
// node, a child of this node (a sprite batch on the sheet's texture, or a plain node).
//
// Playback runs from the node's own per-frame update, so it advances only while the node is
// in the running scene. A clip plays for `loops` passes (0: endless); when they are spent the
// node reports done once and either falls back to the default clip, played endlessly from its
// first frame, or holds the last frame. A frame whose flag is above 0 reports a key frame once
// each time it comes on screen, and once more as the first frame of a newly started clip.
// Handlers are called from the update and may start other clips or remove the node.
class KestSpriteNode : public engine::Node, public engine::BlendProtocol {
public:
    static constexpr float kDefaultDelayPerUnit = 1.f / 60.f;
    static constexpr int kBatchCapacity = 29;

    static KestSpriteNode* create();
    // A node with the clips of `kestXmlFile` (".dat"; ".xml" loads nothing, other names
    // nothing) over the sheet `plistFile`, both under `dirPrefix`. Null, after a log line,
    // when the animation file cannot be read or is malformed.
    static KestSpriteNode* create(const char* kestXmlFile, const char* plistFile, const char* dirPrefix,
                                  bool useBatchSprite, const char* defaultAnimName, float delayPerUnit,
                                  const char* plistFile1);
    KestSpriteNode();
    ~KestSpriteNode() override;
    bool init() override;
    // Both file names must be given. False when the animation file could not be loaded.
    virtual bool initWithFile(const char* kestXmlFile, const char* plistFile, const char* dirPrefix,
                              bool useBatchSprite, const char* defaultAnimName, float delayPerUnit,
                              const char* plistFile1);

    // --- names (the animation's name is the node's name) ---
    using engine::Node::setName;
    virtual void setName(const char* name);
    virtual const std::string& getXmlName() const { return m_sXmlName; }
    virtual void setXmlName(const char* name) { m_sXmlName = name ? name : ""; }
    virtual const std::string& getPlistName() const { return m_sPlistName; }
    virtual void setPlistName(const char* name) { m_sPlistName = name ? name : ""; }
    virtual const std::string& getTextureName() const { return m_sTextureName; }
    virtual void setTextureName(const char* name) { m_sTextureName = name ? name : ""; }

    // --- clips ---
    virtual KestSprite* getDefaultSprite() const { return m_pDefaultSprite; }
    // The clip must not be null.
    virtual void setDefaultSprite(KestSprite* clip);
    // Seconds per delay unit.
    virtual float getDelayPerUnit() const { return m_fDelayPerUnit; }
    // Must not be 0; recomputes the current clip's length.
    virtual void setDelayPerUnit(float seconds);
    void addSprite(KestSprite* clip);
    // Null when no clip has that name.
    KestSprite* getSpriteChildByName(const char* name) const;
    // The index must be in range.
    KestSprite* getSpriteChildByIndex(int index) const;
    int indexOfSprite(KestSprite* clip) const;
    // -1 without a current clip.
    int indexOfCurrentSprite() const;
    int getSpriteCount() const;
    // Weak: the node owns the array and its clips.
    engine::Array* getSprites() const { return m_pSprites; }

    // --- playing ---
    // Starts the clip from its first frame (the clip must not be null).
    void setCurrentSprite(KestSprite* clip);
    void runAnimation(KestSprite* clip, unsigned loops, bool restoreDefault);
    // False, after a log line, for an unknown name; the current clip then goes on.
    bool runAnimation(const char* name, unsigned loops, bool restoreDefault);
    // The index must be in range.
    bool runAnimation(int index, unsigned loops, bool restoreDefault);
    // Not owned; null for none.
    void setKeyFrameEventHandle(KeyFrameEventProtocol* handler) { m_pKeyFrameEventHandle = handler; }
    KestSprite* getCurrentSprite() const { return m_pCurrentSprite; }
    KestFrame* getCurrentFrame() const { return m_pCurrentFrame; }
    bool isAnimationDone() const { return m_bAnimationDone; }
    unsigned getLoopCount() const { return m_uLoopCount; }
    unsigned getExcutedLoopCount() const { return m_uExecutedLoopCount; }
    const KeyFrameEventParameter& getKeyFrameEventParameter() const { return m_KeyFrameParameter; }
    // Weak: a child of this node.
    engine::Node* getDrawNode() const { return m_pDrawNode; }

    // --- looks ---
    // Handed to this node's children and the draw node's children that take one: sprites,
    // sprite batches and any other node with the blend-function interface (a nested node).
    void setBlendFunc(const engine::BlendFunc& blend) override;
    const engine::BlendFunc& getBlendFunc() const override { return m_BlendFunc; }
    virtual bool getFlipX() const { return m_bFlipX; }
    // Mirrors by the sign of the node's own scale, never through the module sprites.
    virtual void setFlipX(bool flip);
    virtual bool getFlipY() const { return m_bFlipY; }
    virtual void setFlipY(bool flip);

    // Reports the current frame's key frame, then the animation's end, to the handler.
    virtual void onKeyFrame();
    virtual void onAnimationDone();

    // Advances the current clip by dt seconds.
    void update(float dt) override;

private:
    void updateAnimation(float dt);
    // Shows the frame at fraction d (0 to 1) of the current clip.
    void updateSprite(float fraction);
    void displayFrame(KestFrame* frame);
    void refreshClipLength();

    KestSprite* m_pDefaultSprite = nullptr;  // weak: one of m_pSprites
    float m_fDelayPerUnit = kDefaultDelayPerUnit;
    std::string m_sXmlName;
    std::string m_sPlistName;
    std::string m_sTextureName;
    engine::BlendFunc m_BlendFunc = engine::BlendFunc::alphaNonPremultiplied();
    bool m_bFlipX = false;
    bool m_bFlipY = false;
    KestSprite* m_pCurrentSprite = nullptr;  // weak: one of m_pSprites
    KestFrame* m_pCurrentFrame = nullptr;    // weak: the current clip holds it
    float m_fElapsed = 0.f;                  // seconds since the clip was (re)started
    float m_fClipLength = 0.f;               // seconds
    unsigned m_uLoopCount = 0;               // 0: endless
    unsigned m_uExecutedLoopCount = 0;
    bool m_bRestoreDefault = true;
    bool m_bClipChanged = false;
    engine::Node* m_pDrawNode = nullptr;  // weak: our child
    KeyFrameEventParameter m_KeyFrameParameter;
    KeyFrameEventProtocol* m_pKeyFrameEventHandle = nullptr;  // not owned
    bool m_bAnimationDone = false;
    engine::Array* m_pSprites = nullptr;  // retained: released in the destructor
};
