#pragma once
#include <memory>
#include <string>

#include "app/DriverSession.h"
#include "platform/web/WebRenderer.h"

// The test driver in a page opened with "?driver": the same DriverSession as `quizgame --driver`,
// on virtual time, with the preferences in localStorage. window.quizDriver(line) answers each
// request line synchronously; "screenshot" answers with the 1080x1920 PNG as base64 in "png".
// The page shows the scene as the driver leaves it.
class WebDriver {
  public:
    // language: of the interface, the page's ?lang= ("en" without one).
    explicit WebDriver(const std::string& language);
    ~WebDriver();
    WebDriver(const WebDriver&) = delete;
    WebDriver& operator=(const WebDriver&) = delete;

    static void Start(const std::string& language);
    static WebDriver* Instance();

    // The reply line to one request line; the reply stays valid until the next request.
    const std::string& Handle(const std::string& line);
    // Once the sprites asked for so far are loaded (or failed), the page is told it is ready.
    bool Poll();
    void Resize(float width, float height, float dpr, float top, float right, float bottom, float left);

  private:
    std::unique_ptr<platform::WebRenderer> renderer_;
    std::unique_ptr<DriverSession> session_;
    std::string reply_;
    bool ready_ = false;
};
