// newlib's calls through the kernel layer, made for real: only in the
// handheld build, under qemu-arm -cpu ti925t (scripts/arm-platform-tests.sh).
// Each case is one the libraries' own values would get wrong.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class NewlibSyscalls : public ::testing::Test {
protected:
    // newlib's mkdtemp makes no directory (it has no mkdir of its own).
    void SetUp() override {
        dir = "/tmp/zqv-syscalls-" + std::to_string(getpid());
        ASSERT_EQ(mkdir(dir.c_str(), 0700), 0) << errno;
    }
    void TearDown() override {
        unlink((dir + "/f").c_str());
        EXPECT_EQ(rmdir(dir.c_str()), 0) << errno;
    }
    std::string dir;
};

TEST_F(NewlibSyscalls, OpenFlagsMeanWhatTheySay) {
    const std::string path = dir + "/f";
    // O_CREAT reached the kernel as O_APPEND, O_NONBLOCK as O_DIRECTORY.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NONBLOCK, 0640);
    ASSERT_GE(fd, 0) << errno;
    EXPECT_TRUE(fcntl(fd, F_GETFL) & O_NONBLOCK);
    EXPECT_EQ(fcntl(fd, F_SETFL, 0), 0);
    EXPECT_FALSE(fcntl(fd, F_GETFL) & O_NONBLOCK);
    ASSERT_EQ(write(fd, "0123456789", 10), 10);
    ASSERT_EQ(lseek(fd, 2, SEEK_SET), 2);
    char two[2];
    ASSERT_EQ(read(fd, two, 2), 2);
    EXPECT_EQ(std::string(two, 2), "23");
    close(fd);
    EXPECT_EQ(open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, 0640), -1);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(open((dir + "/missing").c_str(), O_RDONLY), -1);
    EXPECT_EQ(errno, ENOENT);
}

TEST_F(NewlibSyscalls, StatAndMmapSeeTheFile) {
    const std::string path = dir + "/f";
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    for (int i = 0; i < 8192; ++i) std::fputc(i & 0xff, f);
    std::fclose(f);
    struct stat byPath {
    }, byFd{};
    ASSERT_EQ(stat(path.c_str(), &byPath), 0);
    EXPECT_TRUE(S_ISREG(byPath.st_mode));
    EXPECT_EQ(byPath.st_size, 8192);
    EXPECT_GT(byPath.st_mtime, 1000000000);
    const int fd = open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(fstat(fd, &byFd), 0);
    EXPECT_EQ(byFd.st_size, 8192);
    EXPECT_EQ(isatty(fd), 0);
    EXPECT_EQ(errno, ENOTTY);
    void* mapped = mmap(nullptr, 8192, PROT_READ, MAP_SHARED, fd, 4096);
    ASSERT_NE(mapped, MAP_FAILED) << errno;
    EXPECT_EQ(static_cast<const unsigned char*>(mapped)[1], 1);  // byte 4097
    EXPECT_EQ(munmap(mapped, 8192), 0);
    EXPECT_EQ(mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 100), MAP_FAILED) << "an offset not on a page";
    close(fd);
    struct stat dirStatus {};
    ASSERT_EQ(stat(dir.c_str(), &dirStatus), 0);
    EXPECT_TRUE(S_ISDIR(dirStatus.st_mode));
}

volatile sig_atomic_t caught = 0;
void onSignal(int sig) { caught = sig; }

TEST(NewlibSignals, HandlersGetTheLibrarysNumbers) {
    // SIGUSR1 is 10 for the kernel and another number for newlib.
    for (int sig : {SIGUSR1, SIGTERM, SIGALRM}) {
        struct sigaction action = {};
        action.sa_handler = onSignal;
        struct sigaction before = {};
        ASSERT_EQ(sigaction(sig, &action, &before), 0) << sig;
        caught = 0;
        ASSERT_EQ(raise(sig), 0);
        EXPECT_EQ(caught, sig);
        struct sigaction now = {};
        ASSERT_EQ(sigaction(sig, &before, &now), 0);
        EXPECT_EQ(now.sa_handler, onSignal) << "the handler as set, not the trampoline";
    }
    EXPECT_EQ(signal(SIGUSR2, SIG_IGN), SIG_DFL);
    EXPECT_EQ(raise(SIGUSR2), 0);  // ignored: the test goes on
    EXPECT_EQ(signal(SIGUSR2, SIG_DFL), SIG_IGN);
}

// newlib's own system() is a stub; the layer's runs /bin/sh -c through
// fork, execve and wait4 (here the build machine's shell, harmlessly).
TEST(NewlibSystem, RunsTheShellAndWaitsForIt) {
    EXPECT_NE(system(nullptr), 0) << "a shell is there";
    const int status = system("exit 3");
    ASSERT_NE(status, -1) << errno;
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    const int missing = system("/nonexistent/command-of-none");
    EXPECT_TRUE(WIFEXITED(missing));
    EXPECT_EQ(WEXITSTATUS(missing), 127);
}

TEST(NewlibTime, TheKernelsThirtyTwoBitsReadAsToday) {
    struct timeval now {};
    ASSERT_EQ(gettimeofday(&now, nullptr), 0);
    EXPECT_GT(now.tv_sec, 1600000000);
    EXPECT_GE(now.tv_usec, 0);
    EXPECT_LT(now.tv_usec, 1000000);
    EXPECT_GT(time(nullptr), 1600000000);
    struct itimerval off = {}, previous = {};
    EXPECT_EQ(setitimer(ITIMER_REAL, &off, &previous), 0);
    EXPECT_EQ(previous.it_value.tv_sec, 0);
}

}  // namespace
