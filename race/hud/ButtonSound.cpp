/*
 * Binds the click once, at start; an audio manager set later is not picked up.
 */
#include "race/hud/ButtonSound.h"

#include "engine/ui/Button.h"
#include "race/hud/HudSeams.h"

void ButtonSound::Start() {
    IHudAudio* audio = audioManager;
    if (!audio) return;
    click_.BindClick(GetComponent<Engine::Button>(), [this, audio] { audio->PlayUISound(sound); });
}
