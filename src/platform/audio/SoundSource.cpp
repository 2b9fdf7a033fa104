/*
 * Turns play and stop requests on a scene object into audio device calls, tagged with an id drawn
 * from the engine on first use and the owner's path. Nothing starts while the clip name is empty
 * or the owner is not shown.
 */
#include "platform/audio/SoundSource.h"

#include "platform/Engine.h"
#include "platform/scene/ViewObject.h"

namespace platform {

int SoundSource::Id() {
    if (id_ == 0) id_ = Engine::Current().NextId();
    return id_;
}

void SoundSource::PlayOneShot(const std::string& oneShot) {
    if (oneShot.empty() || !Owner().IsShown()) return;
    Engine::Current().Assets().CheckClip(oneShot);
    Engine::Current().Audio().PlayOnce(Id(), Owner().Path(), oneShot, volume);
}

void SoundSource::Play() {
    if (clip.empty() || !Owner().IsShown()) return;
    playing_ = true;
    Engine::Current().Assets().CheckClip(clip);
    Engine::Current().Audio().StartLoop(Id(), Owner().Path(), clip, loop, volume);
}

void SoundSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    Engine::Current().Audio().Stop(Id(), Owner().Path());
}

// One-shots leave playing_ false, so a source that has drawn an id is stopped here as well; id 0
// means it never sent a sound.
void SoundSource::OnDisable() {
    if (playing_)
        Stop();
    else if (id_ != 0)
        Engine::Current().Audio().Stop(Id(), Owner().Path());
}

} // namespace platform
