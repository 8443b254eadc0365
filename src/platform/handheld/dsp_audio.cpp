#include "platform/handheld/dsp_audio.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/soundcard.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

int openReal(const char* path, int flags) { return ::open(path, flags); }
int ioctlReal(int fd, unsigned long request, void* argument) { return ::ioctl(fd, request, argument); }
long writeReal(int fd, const void* data, size_t count) { return ::write(fd, data, count); }

struct DspAudio {
    bool open = false;
    bool paused = true;
    int fd = -1;  // -1: no device (the dummy driver)
    SDL_AudioSpec format{};
    std::vector<Uint8> buffer;
    size_t offset = 0, pending = 0;
};
DspAudio audio;

// The device's format for SDL's, or 0 when the game's loop would have to
// convert (it does not).
int deviceFormat(Uint16 format) {
    switch (format) {
        case AUDIO_U8: return AFMT_U8;
        case AUDIO_S8: return AFMT_S8;
        case AUDIO_S16LSB: return AFMT_S16_LE;
        case AUDIO_S16MSB: return AFMT_S16_BE;
        case AUDIO_U16LSB: return AFMT_U16_LE;
        case AUDIO_U16MSB: return AFMT_U16_BE;
        default: return 0;
    }
}

// Asks the device for a value and checks it kept it.
bool deviceTakes(int fd, unsigned long request, int wanted) {
    int value = wanted;
    return dspDevice.ioctl(fd, request, &value) >= 0 && value == wanted;
}

bool noDevice() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver && std::strcmp(driver, "dummy") == 0;
}

}  // namespace

const DspDevice realDspDevice = {openReal, ioctlReal, writeReal, ::close};
DspDevice dspDevice = realDspDevice;

void pumpDspAudio() {
    if (!audio.open || audio.fd < 0) return;
    int filled = 0;
    for (;;) {
        if (audio.pending == 0) {
            if (filled == dspBuffersPerPass) return;
            if (audio.paused) {
                std::memset(audio.buffer.data(), audio.format.silence, audio.buffer.size());
            } else {
                audio.format.callback(audio.format.userdata, audio.buffer.data(),
                                      static_cast<int>(audio.buffer.size()));
            }
            audio.offset = 0;
            audio.pending = audio.buffer.size();
            ++filled;
        }
        // A device that cannot say how much it takes (a plain file) takes
        // the rest of the buffer.
        audio_buf_info space{};
        size_t room = audio.pending;
        if (dspDevice.ioctl(audio.fd, SNDCTL_DSP_GETOSPACE, &space) >= 0)
            room = space.bytes > 0 ? static_cast<size_t>(space.bytes) : 0;
        const size_t count = room < audio.pending ? room : audio.pending;
        if (count == 0) return;
        const long written = dspDevice.write(audio.fd, audio.buffer.data() + audio.offset, count);
        if (written <= 0) return;
        audio.offset += static_cast<size_t>(written);
        audio.pending -= static_cast<size_t>(written);
        if (static_cast<size_t>(written) < count) return;
    }
}

extern "C" {

int __wrap_SDL_OpenAudio(SDL_AudioSpec* desired, SDL_AudioSpec* obtained) {
    if (audio.open) {
        SDL_SetError("Audio device is already opened");
        return -1;
    }
    if (!desired || !desired->callback || desired->channels < 1 || desired->channels > 2 ||
        desired->freq <= 0 || desired->samples == 0) {
        SDL_SetError("Unsupported audio format");
        return -1;
    }
    const int format = deviceFormat(desired->format);
    if (format == 0) {
        SDL_SetError("Unsupported audio format");
        return -1;
    }
    const Uint32 bytesPerSample = (desired->format & 0xff) / 8;
    const Uint32 size = desired->samples * desired->channels * bytesPerSample;
    int fd = -1;
    if (!noDevice()) {
        fd = dspDevice.open("/dev/dsp", O_WRONLY | O_NONBLOCK);
        if (fd < 0) {
            SDL_SetError("Couldn't open /dev/dsp");
            return -1;
        }
        // Format, channels, then rate, the order OSS documents.
        if (!deviceTakes(fd, SNDCTL_DSP_SETFMT, format) ||
            !deviceTakes(fd, SNDCTL_DSP_CHANNELS, desired->channels) ||
            !deviceTakes(fd, SNDCTL_DSP_SPEED, desired->freq)) {
            dspDevice.close(fd);
            SDL_SetError("/dev/dsp does not take the mixer's format");
            return -1;
        }
        // Two fragments of one mixer buffer each, as SDL's own OSS driver
        // asks (src/audio/dsp/SDL_dspaudio.c), and for the same reason: the
        // GP2X's driver starts with 16 of 32 KiB, 11 s of this sound queued
        // before the newest is heard. A refusal leaves the driver's own, as
        // SDL leaves it.
        int shift = 0;
        while ((1u << shift) < size) ++shift;
        if ((1u << shift) != size) {
            dspDevice.close(fd);
            SDL_SetError("Fragment size must be a power of two");
            return -1;
        }
        int fragments = 2 << 16 | shift;
        dspDevice.ioctl(fd, SNDCTL_DSP_SETFRAGMENT, &fragments);
    }
    audio.format = *desired;
    audio.format.silence =
        (desired->format == AUDIO_U8 || desired->format == AUDIO_U16LSB || desired->format == AUDIO_U16MSB)
            ? 0x80
            : 0x00;
    audio.format.size = size;
    audio.buffer.assign(audio.format.size, audio.format.silence);
    audio.offset = audio.pending = 0;
    audio.fd = fd;
    audio.paused = true;
    audio.open = true;
    if (obtained) *obtained = audio.format;
    return 0;
}

void __wrap_SDL_CloseAudio() {
    if (!audio.open) return;
    if (audio.fd >= 0) dspDevice.close(audio.fd);
    audio = DspAudio{};
}

void __wrap_SDL_PauseAudio(int pauseOn) {
    if (audio.open) audio.paused = pauseOn != 0;
}

// One thread: the callback runs only inside pumpDspAudio, never beside the
// mixer's own changes.
void __wrap_SDL_LockAudio() {}
void __wrap_SDL_UnlockAudio() {}

SDL_audiostatus __wrap_SDL_GetAudioStatus() {
    if (!audio.open) return SDL_AUDIO_STOPPED;
    return audio.paused ? SDL_AUDIO_PAUSED : SDL_AUDIO_PLAYING;
}
}
