#include "ui/Loading.h"

#include "MusicHelper.h"

Loading* Loading::create(bool toHub) {
    auto* layer = new Loading();
    if (layer->init(toHub)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool Loading::init(bool toHub) {
    if (!engine::Layer::init()) return false;
    m_bToHub = toHub;
    scheduleUpdate();
    return true;
}

void Loading::update(float) {
    ++m_nFrame;
    if (m_nFrame == kMusicFrame) MusicHelper::shared()->playMusic(kMenuMusic, true);
    if (m_nFrame >= kLastFrame) unscheduleUpdate();
}
