#include "assets/asset_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <new>

namespace {

bool readWhole(int fd, size_t size, std::vector<unsigned char>& bytes) {
    // Memory that cannot be had leaves the asset out, as a missing file.
    try {
        bytes.resize(size);
    } catch (const std::bad_alloc&) {
        return false;
    }
    size_t got = 0;
    while (got < size) {
        const ssize_t n = read(fd, bytes.data() + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    // A file that grew since fstat is not the file that was measured.
    unsigned char more;
    return read(fd, &more, 1) == 0;
}

}  // namespace

bool readAssetFile(const char* path, size_t maxBytes, std::vector<unsigned char>& bytes) {
    bytes.clear();
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    const bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
                    static_cast<unsigned long long>(st.st_size) <= maxBytes &&
                    readWhole(fd, static_cast<size_t>(st.st_size), bytes);
    close(fd);
    if (!ok) bytes.clear();
    return ok;
}

SDL_RWops* streamOver(const std::vector<unsigned char>& bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}
