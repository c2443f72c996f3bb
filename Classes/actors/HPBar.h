#pragma once

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The HP bar an actor carries: a background and a fill sprite of the in-level sheet on a sprite
// batch of its texture, the fill's x scale showing HP / maximum HP. The hero, the wingman and the
// enemies build it the same way and differ only in the fill frame, the height and where the
// batch goes. Never instantiated.
class HPBar {
public:
    HPBar() = delete;

    static constexpr const char* kBackgroundFrame = "hpbg.png";
    static constexpr const char* kTexture = "pic/picInGameBlood.png";
    static constexpr int kCapacity = 29;

    struct Sprites {
        engine::Sprite* background = nullptr;  // weak: the bar's batch owns it
        engine::Sprite* fill = nullptr;        // weak: the bar's batch owns it
        float fillWidth = 0.f;                 // the fill's content width, points
    };

    // Builds the bar and adds its batch to `owner` at `z` under `tag`: background at z 0, fill
    // at z 1, both anchored (0, 0.5) at (-fillWidth / 2, height). The fill keeps x scale 1 until
    // refreshed. A frame or the texture missing: a log line led by `who`, nothing added, and
    // null sprites with width 0.
    static Sprites create(engine::Node* owner, const char* fillFrame, float height, int z, int tag,
                          const char* who);
    // create() on an actor with the bar's accessors (the hero, the wingman, an enemy): the
    // height is the actor's m_fHPHeight; the sprites and the fill width go through its setters,
    // so an actor whose setters retain keeps its own reference.
    template <class Actor>
    static void attach(Actor& actor, const char* fillFrame, int z, int tag, const char* who) {
        const Sprites bar = create(&actor, fillFrame, actor.getm_fHPHeight(), z, tag, who);
        actor.setm_pHP_red(bar.background);
        actor.setm_pHP_green(bar.fill);
        actor.setm_fGreenRectWidth(bar.fillWidth);
    }
    // Fill x scale = hp / maxHp. A maximum of 0 or below (an actor without a table row) gives an
    // empty bar instead of a division by zero. A null fill does nothing.
    static void refresh(engine::Sprite* fill, float hp, float maxHp);
};
