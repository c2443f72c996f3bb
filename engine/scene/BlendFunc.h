#pragma once

namespace engine {

// How a renderer would mix a node's pixels with what lies under them: the source and
// destination factors, as GL blend-factor numbers.
struct BlendFunc {
    static constexpr unsigned kZero = 0;
    static constexpr unsigned kOne = 1;
    static constexpr unsigned kSrcAlpha = 0x0302;
    static constexpr unsigned kOneMinusSrcAlpha = 0x0303;

    unsigned src = kSrcAlpha;
    unsigned dst = kOneMinusSrcAlpha;

    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    // Straight alpha: source alpha, one minus source alpha.
    static constexpr BlendFunc alphaNonPremultiplied() { return BlendFunc{kSrcAlpha, kOneMinusSrcAlpha}; }
    // Additive: one, one.
    static constexpr BlendFunc additive() { return BlendFunc{kOne, kOne}; }
};

}  // namespace engine
