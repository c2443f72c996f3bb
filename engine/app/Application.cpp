/*
 * Keeps a global pointer to the current application object, set by its constructor and cleared by
 * its destructor, and supplies default hooks, of which only the animation interval reaches the
 * director.
 */
#include "engine/app/Application.h"

#include "engine/base/Log.h"
#include "engine/app/Director.h"

namespace engine {

namespace {
Application* g_application = nullptr;
}

Application::Application() {
    ENGINE_ASSERT(g_application == nullptr, "Application: a second application object");
    g_application = this;
}

Application::~Application() {
    // Another object that has since become current stays so.
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

void Application::setAnimationInterval(double seconds) { Director::getInstance()->setAnimationInterval(seconds); }

bool Application::openURL(const std::string& url) {
    logText("Application::openURL: no browser here, not opened: " + url);
    return false;
}

void Application::applicationScreenSizeChanged(int, int) {}

}  // namespace engine
