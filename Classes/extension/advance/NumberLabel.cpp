/*
 * Shows an integer as character-map text, either at once or by counting toward it. setValue()
 * stores the target and the direction of the roll, and update() moves the shown value by rate
 * times frame time until the two are equal. The clock formats set target and shown value together,
 * which leaves update() idle so that their padded text stays. The text itself is written by
 * refreshNumber() or by the clock setters.
 */
#include "extension/advance/NumberLabel.h"

#include <cstdio>
#include <new>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInterval.h"

namespace {

constexpr float kPulseScale = 1.1f;
constexpr float kPulseHalfSeconds = 0.2f;

}  // namespace

NumberLabel* NumberLabel::create() {
    auto* label = new (std::nothrow) NumberLabel();
    if (!label) return nullptr;
    if (!label->init()) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

NumberLabel* NumberLabel::create(const char* text, const char* charMapFile, unsigned itemWidth, unsigned itemHeight,
                                 unsigned startChar, bool colonPrefix) {
    NumberLabel* label = create();
    if (!label) return nullptr;
    // CharMapLabel logs a map it cannot read; the label then goes with the frame.
    if (!label->initWithString(text ? text : "", charMapFile ? charMapFile : "", itemWidth, itemHeight, startChar)) {
        return nullptr;
    }
    // Must be set before setValue(), which writes the first text and would otherwise leave out the
    // colon.
    label->m_bColonPrefix = colonPrefix;
    label->setValue(0, true);
    return label;
}

bool NumberLabel::init() {
    if (!engine::CharMapLabel::init()) return false;
    scheduleUpdate();
    return true;
}

void NumberLabel::setValue(int value, bool immediate) {
    m_nValue = value;
    if (immediate) {
        m_fShowValue = static_cast<float>(value);
        refreshNumber(value);
    } else if (m_bZoomInOnNumberChange) {
        runAction(engine::Sequence::create(engine::ScaleTo::create(kPulseHalfSeconds, kPulseScale),
                                           engine::ScaleTo::create(kPulseHalfSeconds, 1.f)));
    }
    // Comes after the immediate branch has set the shown value, so an immediate change gives 0 and
    // no roll. Going from 0 to 250 gives 250, an upward roll of 2.5 seconds at the default rate.
    m_fRollDelta = static_cast<float>(m_nValue) - m_fShowValue;
}

void NumberLabel::setTimeValue(int value, bool) {
    m_nValue = value;
    m_fShowValue = static_cast<float>(value);
    char text[32];
    // The colon prefix wins over the padding: 7 gives ":7" with it and "07" without. Negative
    // values are not padded.
    const char* format = m_bColonPrefix ? ":%d" : (value >= 0 && value <= 9) ? "0%d" : "%d";
    std::snprintf(text, sizeof text, format, value);
    setString(text);
}

void NumberLabel::setMicroTimeValue(int value, bool) {
    m_nValue = value;
    m_fShowValue = static_cast<float>(value);
    char text[32];
    const char* format = m_bColonPrefix                  ? ":%d"
                         : (value >= 0 && value <= 9)    ? "00%d"
                         : (value >= 10 && value <= 99)  ? "0%d"
                                                         : "%d";
    std::snprintf(text, sizeof text, format, value);
    setString(text);
}

void NumberLabel::refreshNumber(int n) {
    char text[32];
    std::snprintf(text, sizeof text, m_bColonPrefix ? ":%d" : "%d", n);
    setString(text);
}

void NumberLabel::update(float dt) {
    const float target = static_cast<float>(m_nValue);
    // Both sides come from the same int to float conversion, so they match after an immediate
    // change even for values a float cannot hold exactly.
    if (target == m_fShowValue) return;
    const float step = m_fRate * dt;
    m_fShowValue += m_fRollDelta > 0.f ? step : -step;
    // Never past the target, whichever way the roll goes.
    if ((m_fRollDelta >= 0.f && m_fShowValue > target) || (m_fRollDelta < 0.f && m_fShowValue < target)) {
        m_fShowValue = target;
    }
    // The cast cuts the fraction, so 99.6 still shows 99 on the way up.
    refreshNumber(static_cast<int>(m_fShowValue));
}
