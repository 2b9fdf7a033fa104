#pragma once
#include <string>
#include <utility>

namespace platform {

// A failure reported by the ads SDK (a load that found nothing, an ad that could not open).
class AdError {
  public:
    explicit AdError(std::string message) : message_(std::move(message)) {}
    const std::string& ToString() const { return message_; }

  private:
    std::string message_;
};

} // namespace platform
