#include "AudioAssets.hpp"
#include "ByteWriter.hpp"
#include "Effects.hpp"
#include "Song.hpp"
#include "WavWriter.hpp"

void writeAudio(const std::string& runDir)
{
    ByteWriter music;
    for (uint8_t b : xm::encode(song::compose())) music.u8(b);
    music.save(runDir + "/music/music.xm");
    writeWav(runDir + "/sounds/player_fire.wav", effects::playerFire(), synth::mixRate);
    writeWav(runDir + "/sounds/enemy_fire.wav", effects::enemyFire(), synth::mixRate);
    writeWav(runDir + "/sounds/explosion.wav", effects::explosion(), synth::mixRate);
}
