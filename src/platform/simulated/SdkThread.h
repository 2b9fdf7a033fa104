#pragma once
#include <exception>
#include <functional>
#include <thread>

namespace platform {

// Where the simulated services raise their callbacks: on a thread of their own, as the real SDKs
// may. The caller waits until the callback has returned, so what it posts to the main-thread
// queue is there for the next frame and runs are repeatable; a failure is rethrown to the caller.
class SdkThread {
  public:
    static void Run(const std::function<void()>& work) {
        std::exception_ptr failure;
        std::thread t([&] {
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
        });
        t.join();
        if (failure) std::rethrow_exception(failure);
    }

    SdkThread() = delete;
};

} // namespace platform
