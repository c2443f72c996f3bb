#pragma once

#include "engine/scene/CharMapLabel.h"

// An integer label from a character map. It can show a value at once or roll the shown
// number toward a new value at `rate` units a second (optionally with a short scale pulse),
// and has two zero-padded clock formats. With the start character '0', the glyph after '9'
// is ':' and serves as the colon prefix. Rolls from its own per-frame update, so only while
// it is in the running scene.
class NumberLabel : public engine::CharMapLabel {
public:
    static constexpr float kDefaultRate = 100.f;  // units per second

    static NumberLabel* create();
    // The map as CharMapLabel takes it; shows 0 (":0" with the colon prefix) whatever `text`
    // says. Null, after a log line, when the map cannot be read.
    static NumberLabel* create(const char* text, const char* charMapFile, unsigned itemWidth, unsigned itemHeight,
                               unsigned startChar, bool colonPrefix);
    bool init() override;

    virtual bool getZoomInOnNumberChange() const { return m_bZoomInOnNumberChange; }
    virtual void setZoomInOnNumberChange(bool zoom) { m_bZoomInOnNumberChange = zoom; }
    virtual float getRate() const { return m_fRate; }
    virtual void setRate(float unitsPerSecond) { m_fRate = unitsPerSecond; }

    // Immediate: shows the value now. Otherwise the shown number rolls toward it, and with
    // zoom on change the label pulses to 1.1 and back over 0.4 s.
    void setValue(int value, bool immediate);
    // Shows the value at once as "07" for 0 to 9 ("%d" above); the bool is ignored.
    void setTimeValue(int value, bool immediate);
    // Shows the value at once as "007" for 0 to 9, "042" for 10 to 99 ("%d" above).
    void setMicroTimeValue(int value, bool immediate);
    int getValue() const { return m_nValue; }
    // Writes n as ":%d" with the colon prefix, else "%d".
    void refreshNumber(int n);

    void update(float dt) override;

private:
    bool m_bZoomInOnNumberChange = false;
    float m_fRate = kDefaultRate;
    int m_nValue = 0;          // the target
    float m_fShowValue = 0.f;  // what is shown, rolling toward the target
    bool m_bColonPrefix = false;
    float m_fRollDelta = 0.f;  // target minus shown at the last setValue: its sign is the direction
};
