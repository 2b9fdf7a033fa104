#pragma once
#include <functional>
#include <vector>

namespace platform {

// Tells subscribers when the app goes to the background or comes back to the foreground.
class AppStateNotifier {
  public:
    enum class State { Background, Foreground };
    using Handler = std::function<void(State)>;

    int Subscribe(Handler h) {
        handlers_.push_back({++lastId_, std::move(h)});
        return lastId_;
    }
    void Unsubscribe(int id) {
        std::erase_if(handlers_, [id](const auto& e) { return e.first == id; });
    }
    void Raise(State s) {
        auto copy = handlers_;
        for (auto& [id, h] : copy)
            if (h) h(s);
    }

  private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastId_ = 0;
};

} // namespace platform
