#include "menu/BottonURL.h"

#include "platform/Engine.h"

// An empty link opens nothing; the engine logs it.
void BottonURL::OpenURL(const std::string& URL) {
    platform::Engine::Current().OpenLink(URL);
}
