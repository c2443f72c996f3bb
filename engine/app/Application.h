#pragma once

#include <string>

namespace engine {

enum class LanguageType { English, Chinese, Other };
enum class Platform { Linux, Android };

// The program's application object: construct exactly one subclass; it becomes the current
// application. The host calls the surface hook, then the launch, then the background and
// foreground handlers as the platform delivers them.
class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    // Returns true when launched.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // Called before a view exists: sets the view's surface attributes.
    virtual void initSurfaceAttributes() {}

    // The remaining hooks keep the engine's behaviour.
    virtual void setAnimationInterval(double seconds);
    virtual LanguageType getCurrentLanguage() const { return LanguageType::English; }
    virtual Platform getTargetPlatform() const { return Platform::Linux; }
    // Headless: nothing to open; logs and returns false.
    virtual bool openURL(const std::string& url);
    virtual void applicationScreenSizeChanged(int width, int height);

private:
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
};

}  // namespace engine
