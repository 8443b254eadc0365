# Package lists shared by run.sh and test.sh.
# shellcheck shell=bash
# shellcheck disable=SC2034
BUILD_PACKAGES=(g++ make cmake pkg-config
  libsdl1.2-dev libsdl-image1.2-dev libsdl-ttf2.0-dev libsdl-mixer1.2-dev
  libgif-dev libjpeg62-turbo-dev libpng-dev libfreetype-dev fonts-dejavu-extra)
TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev strace cppcheck clang-format shellcheck python3)
# Optional: the handheld's ARMv4T build (newlib) and its emulator, the
# desktop display checks (Xvfb, openbox, xwd, xdotool), the clean room the
# package is built in, and the asset fuzz targets (clang's libFuzzer,
# valgrind). A machine that cannot install them skips those checks.
OPTIONAL_TEST_PACKAGES=(gcc-arm-none-eabi libnewlib-arm-none-eabi libstdc++-arm-none-eabi-newlib qemu-user
  dpkg-dev xvfb x11-utils x11-apps xdotool libsdl1.2-compat openbox debootstrap clang libclang-rt-14-dev
  valgrind)
