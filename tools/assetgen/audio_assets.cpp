#include "audio_assets.h"
#include "byte_writer.h"
#include "effects.h"
#include "song.h"
#include "wav_writer.h"

void writeAudio(const std::string& runDir) {
    ByteWriter music;
    for (uint8_t b : xm::encode(song::compose())) music.u8(b);
    music.save(runDir + "/music/music.xm");
    writeWav(runDir + "/sounds/player_fire.wav", effects::playerFire(), synth::mixRate);
    writeWav(runDir + "/sounds/enemy_fire.wav", effects::enemyFire(), synth::mixRate);
    writeWav(runDir + "/sounds/explosion.wav", effects::explosion(), synth::mixRate);
}
