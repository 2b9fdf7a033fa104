#include "cards/CircularTimer.h"

#include <cmath>
#include <cstdio>

#include "data/Informations.h"
#include "platform/scene/ViewObject.h"

namespace {
// Rounds to one decimal place; a value halfway between two tenths goes to the even tenth.
double RoundToTenth(double value) {
    const double scaled = value * 10.0;
    const double down = std::floor(scaled);
    const double rest = scaled - down;
    double whole = down;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(down, 2.0) != 0.0)) whole = down + 1.0;
    return whole / 10.0;
}
} // namespace

void CircularTimer::Awake() {
    soundSource = Owner().GetComponent<platform::SoundSource>();
}

void CircularTimer::StartTimer() {
    isPaused = false;
    if (Informations::IsPlaySFX() && soundSource) {
        soundSource->Stop();
        soundSource->Play();
    }
}

void CircularTimer::PauseTimer() {
    isPaused = true;
    if (soundSource) soundSource->Stop();
}

void CircularTimer::StopTimer() {
    currentTime = 0;
    AfterImageTime = 0;
    isPaused = true;
    if (soundSource) soundSource->Stop();
    ResetTimer();
}

void CircularTimer::Update(float dt) {
    if (isPaused) return;
    currentTime += dt;
    if (currentTime >= duration) {
        isPaused = true;
        currentTime = duration;
        didFinishedTimerTime.Invoke();
        if (IsDestroyed()) return;
    }

    auto* ring = fillSettings.fillImage.Get();
    const float c = currentTime;
    const float d = duration;
    if (ring && d > 0) {
        const bool up = fillSettings.fillDirection == FillDirection::fillUp;
        const bool down = fillSettings.fillDirection == FillDirection::fillDown;
        const bool tick = fillSettings.fillType == FillType::tick;
        const bool smooth = fillSettings.fillType == FillType::smooth;
        if ((up || down) && (tick || smooth)) {
            const float raw = up ? (d - c) / d : c / d;
            ring->fillAmount = tick ? static_cast<float>(RoundToTenth(static_cast<double>(raw))) : raw;
        }
    }
    UpdateUI();
}

void CircularTimer::UpdateUI() {
    auto* ring = fillSettings.fillImage.Get();
    auto* head = fillSettings.headCapImage.Get();
    auto* tail = fillSettings.tailCapImage.Get();
    for (auto* image : {ring, head, tail})
        if (image) image->color = fillSettings.color;
    if (auto* label = textSettings.text.Get()) label->color = textSettings.color;

    if (auto* background = backgroundSettings.backgroundImage.Get()) {
        background->Owner().SetActive(backgroundSettings.enabled);
        if (backgroundSettings.enabled) background->color = backgroundSettings.color;
    }

    if (fillSettings.capEnabled) {
        showCapImage(true);
        const float fill = ring ? ring->fillAmount : 0.f;
        showCapImage(fill != 0.f);
        if (tail) tail->Owner().Rect().rotation = (1.f - fill) * 360.f;
    } else {
        showCapImage(false);
    }

    if (auto* label = textSettings.text.Get()) {
        label->Owner().SetActive(textSettings.enabled);
        if (textSettings.enabled) {
            if (textSettings.countType == CountDirection::countUp)
                label->text = LabelText(currentTime);
            else if (textSettings.countType == CountDirection::countDown)
                label->text = LabelText(duration - currentTime);
        }
    }
}

void CircularTimer::ResetTimer() {
    auto* ring = fillSettings.fillImage.Get();
    if (!ring) return;
    if (fillSettings.fillDirection == FillDirection::fillUp)
        ring->fillAmount = 1;
    else if (fillSettings.fillDirection == FillDirection::fillDown)
        ring->fillAmount = 0;
}

void CircularTimer::showCapImage(bool isShow) {
    if (auto* head = fillSettings.headCapImage.Get()) head->enabled = isShow;
    if (auto* tail = fillSettings.tailCapImage.Get()) tail->enabled = isShow;
}

// Whole seconds rounded to the nearest (halves away from zero), or two decimals.
std::string CircularTimer::LabelText(float seconds) const {
    char buffer[32];
    if (textSettings.millisecond) {
        std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(seconds));
    } else {
        const long long whole = std::llround(static_cast<double>(seconds));
        std::snprintf(buffer, sizeof buffer, "%lld", whole);
    }
    return buffer;
}
