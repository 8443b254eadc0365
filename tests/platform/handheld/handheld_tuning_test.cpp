// The handheld's tuning against fake system calls. The real calls are never
// reachable here: outside a test's own fakes every call is a failure.
#include "platform/handheld/handheld_system.h"
#include "platform/platform.h"
#include "support/gp2x_kernel_text.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Swaps the global handheldSystem table for recording fakes and checks which calls the tuning code
// makes, in what order, and what it leaves in a fake register block. A fixture points the fakes at
// its own FakeState, the code under test runs, and the logged strings are compared with an
// expected list. Between tests a table that reports failures is back in place. The clock tests
// also hand out a buffer as the mapping and compare it with an earlier copy. The last test forks,
// so that a real exec replaces the child and not the test program.
const uint32_t maskAt = 0x0808;
const uint32_t statusAt = 0x0902;
const uint32_t pllAt = 0x0910;

// The entries are positional, so their order must follow HandheldSystem's members. ADD_FAILURE
// marks the test as failed without stopping it, and the caller goes on with an ordinary failure
// answer.
const HandheldSystem forbiddenSystem = {
    [](const char* command) {
        ADD_FAILURE() << "real system(\"" << command << "\") reached";
        return -1;
    },
    [](const char* path, int) {
        ADD_FAILURE() << "real open(\"" << path << "\") reached";
        return -1;
    },
    [](int) {
        ADD_FAILURE() << "real close reached";
        return -1;
    },
    [](void*, size_t, int, int, int, off_t) {
        ADD_FAILURE() << "real mmap reached";
        return MAP_FAILED;
    },
    [](const char*) {
        ADD_FAILURE() << "real puts reached";
        return -1;
    },
    [](const char*) {
        ADD_FAILURE() << "real chdir reached";
        return -1;
    },
    [](const char*, const char*) {
        ADD_FAILURE() << "real execl reached";
        return -1;
    },
    [](const char* path, int) {
        ADD_FAILURE() << "real access(\"" << path << "\") reached";
        return -1;
    },
    [](const char* path, char*, size_t) -> long {
        ADD_FAILURE() << "real read of " << path << " reached";
        return -1;
    },
};

// Installed before the first test runs, after every static initialiser.
struct ForbidRealCalls : ::testing::Environment {
    // GoogleTest owns the object once it is registered below, so nothing here deletes it.
    void SetUp() override { handheldSystem = forbiddenSystem; }
};
::testing::Environment* const forbidRealCalls = ::testing::AddGlobalTestEnvironment(new ForbidRealCalls);

// What the fakes answer, and what they were asked.
struct FakeState {
    // No file is opened: the number just has to turn up again in the mmap and close entries.
    int openResult = 7;
    void* mapResult = MAP_FAILED;
    int chdirResult = 0;
    // The handheld's own answers; the detection's calls are not logged.
    bool launcherThere = true;
    const char* cpuinfo = gp2xKernel::cpuinfoOpen2x;
    std::vector<std::string> calls;
};
// The lambdas in fakeSystem capture nothing and reach the running test's state through this
// pointer, so it must be set for as long as that table is installed.
FakeState* fake = nullptr;

// Gives bare digits, so 0x10000 becomes 10000. The buffer holds the 16 digits of a 64-bit value
// and the terminator.
std::string hex(unsigned long long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%llx", value);
    return text;
}

// The offset as the C library hands it on: unsigned, in off_t's own width.
std::string offsetText(off_t offset) { return hex(static_cast<std::make_unsigned_t<off_t>>(offset)); }

const HandheldSystem fakeSystem = {
    [](const char* command) {
        fake->calls.push_back(std::string("system ") + command);
        return 0;
    },
    [](const char* path, int flags) {
        fake->calls.push_back(std::string("open ") + path + (flags == O_RDWR ? " rw" : " other"));
        return fake->openResult;
    },
    [](int fd) {
        fake->calls.push_back("close " + std::to_string(fd));
        return 0;
    },
    [](void* addr, size_t length, int prot, int flags, int fd, off_t offset) {
        // Unexpected protection or flags become a word with a question mark and so fail the
        // comparison. The offset goes through offsetText because 0xc0000000 is negative in a
        // 32-bit off_t and would otherwise widen to ffffffffc0000000.
        fake->calls.push_back(std::string("mmap ") + (addr ? "addr" : "any") + " " + hex(length) +
                              (prot == (PROT_READ | PROT_WRITE) ? " rw" : " prot?") +
                              (flags == MAP_SHARED ? " shared" : " flags?") + " fd " + std::to_string(fd) +
                              " at " + offsetText(offset));
        return fake->mapResult;
    },
    [](const char* line) {
        fake->calls.push_back(std::string("puts ") + line);
        return 1;
    },
    [](const char* path) {
        fake->calls.push_back(std::string("chdir ") + path);
        return fake->chdirResult;
    },
    [](const char* path, const char* arg0) {
        fake->calls.push_back(std::string("execl ") + path + " " + arg0);
        // A real execl returns only when it fails, so -1 is the answer that brings control back to
        // the test.
        return -1;
    },
    [](const char* path, int mode) {
        const bool launcher = std::string(path) == "/usr/gp2x/gp2xmenu" && mode == X_OK;
        return launcher && fake->launcherThere ? 0 : -1;
    },
    [](const char* path, char* text, size_t size) -> long {
        if (std::string(path) != "/proc/cpuinfo" || !fake->cpuinfo || size == 0) return -1;
        std::snprintf(text, size, "%s", fake->cpuinfo);
        // Measured after snprintf has cut the text to size - 1 characters, so the caller is not
        // told of more than its buffer holds.
        return static_cast<long>(std::strlen(text));
    },
};

class HandheldTuning : public ::testing::Test {
protected:
    void SetUp() override {
        // The state is set before the table that dereferences it, and TearDown undoes the two in
        // reverse order.
        fake = &state;
        handheldSystem = fakeSystem;
    }
    void TearDown() override {
        handheldSystem = forbiddenSystem;
        fake = nullptr;
    }
    // GoogleTest builds a new fixture for each test, so every test starts with an empty log and
    // the default answers.
    FakeState state;
};

const std::vector<std::string> reloadCommands = {"system /sbin/rmmod mmuhack",
                                                 "system /sbin/insmod mmuhack.o", "open /dev/mmuhack rw"};

TEST_F(HandheldTuning, LoadUnloadsFirstThenOpensTheDeviceAndClosesAnyDescriptor) {
    // Descriptor 0 is a descriptor too.
    for (int openResult : {7, 0}) {
        state.calls.clear();
        state.openResult = openResult;
        loadMmuHack();
        std::vector<std::string> expected = reloadCommands;
        expected.push_back("close " + std::to_string(openResult));
        EXPECT_EQ(state.calls, expected) << "open gave " << openResult;
    }
}

TEST_F(HandheldTuning, LoadWithoutTheDeviceClosesNothingAndSaysNothing) {
    state.openResult = -1;
    loadMmuHack();
    EXPECT_EQ(state.calls, reloadCommands);
}

TEST_F(HandheldTuning, UnloadOnlyRemovesTheModule) {
    unloadMmuHack();
    EXPECT_EQ(state.calls, std::vector<std::string>{"system /sbin/rmmod mmuhack"});
}

// The 7 is FakeState's default descriptor, so a test that expects this entry must leave openResult
// alone.
const std::string mapCall = "mmap any 10000 rw shared fd 7 at c0000000";

// A 64 KiB stand-in for the mapped block: a pattern with bit 0 of every
// halfword clear, so no wait can hang, and the status reading 0. The clock
// change may leave the PLL word alone changed.
class HandheldClock : public HandheldTuning {
protected:
    void SetUp() override {
        HandheldTuning::SetUp();
        // The fill has to come before the two registers are set, or it would wipe them. 0xA4 is
        // 10100100 in binary, which is where the clear bit 0 comes from.
        std::memset(block.data(), 0xA4, sizeof(uint32_t) * block.size());
        // Unlike the fill pattern, so code that alters this word must put back exactly 0x0012A5C3
        // to pass the comparison.
        set32(maskAt, 0x0012A5C3);
        set16(statusAt, 0);
        before = block;
        // The fake mmap hands out this address, so block must not be resized from here on.
        state.mapResult = block.data();
    }
    void set32(uint32_t offset, uint32_t value) { std::memcpy(bytes() + offset, &value, sizeof value); }
    void set16(uint32_t offset, uint16_t value) { std::memcpy(bytes() + offset, &value, sizeof value); }
    uint16_t get16(uint32_t offset) const {
        uint16_t value;
        std::memcpy(&value, bytes() + offset, sizeof value);
        return value;
    }
    void expectOnlyPllWordChanged(uint16_t word) {
        EXPECT_EQ(get16(pllAt), word);
        // Works on a copy: the two bytes at pllAt are put back from before, then all 64 KiB must
        // match. A change left at maskAt, or in the halfword at 0x0912 beside the PLL word, fails
        // the test.
        std::vector<uint32_t> rest = block;
        std::memcpy(reinterpret_cast<uint8_t*>(rest.data()) + pllAt,
                    reinterpret_cast<const uint8_t*>(before.data()) + pllAt, sizeof(uint16_t));
        EXPECT_TRUE(rest == before) << "something beside the PLL word changed";
    }
    uint8_t* bytes() { return reinterpret_cast<uint8_t*>(block.data()); }
    const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(block.data()); }

    std::vector<uint32_t> block = std::vector<uint32_t>(0x10000 / 4);
    std::vector<uint32_t> before;
};

TEST_F(HandheldClock, EachCallOpensMapsChangesTheClockAndClosesKeepingTheMapping) {
    setCpuClock(250);
    EXPECT_EQ(state.calls, (std::vector<std::string>{"open /dev/mem rw", mapCall, "close 7"}));
    expectOnlyPllWordChanged(0x5D04);

    state.calls.clear();
    // Starts from the 0x5D04 the first call left. Merely setting bits on top of it would give
    // 0x5D04 again, so 0x4904 shows that the old value is replaced.
    setCpuClock(200);
    EXPECT_EQ(state.calls, (std::vector<std::string>{"open /dev/mem rw", mapCall, "close 7"}));
    expectOnlyPllWordChanged(0x4904);
}

TEST_F(HandheldClock, WithoutTheDeviceOnlyTheMessageIsWritten) {
    state.openResult = -1;
    setCpuClock(250);
    EXPECT_EQ(state.calls, (std::vector<std::string>{"open /dev/mem rw", "puts Open failed for /dev/mem"}));
    EXPECT_TRUE(block == before);
}

TEST_F(HandheldClock, AFailedMappingClosesTheDeviceSilently) {
    // MAP_FAILED is not a null pointer, so a null check would miss this failure.
    state.mapResult = MAP_FAILED;
    setCpuClock(250);
    EXPECT_EQ(state.calls, (std::vector<std::string>{"open /dev/mem rw", mapCall, "close 7"}));
    EXPECT_TRUE(block == before);
}

TEST_F(HandheldTuning, LauncherChangesDirectoryThenExecsAndReturnsWhenThatFails) {
    // A missing /usr/gp2x does not stop the exec from being tried.
    for (int chdirResult : {0, -1}) {
        state.calls.clear();
        state.chdirResult = chdirResult;
        startLauncher();
        EXPECT_EQ(state.calls, (std::vector<std::string>{"chdir /usr/gp2x",
                                                         "execl /usr/gp2x/gp2xmenu /usr/gp2x/gp2xmenu"}))
            << "chdir gave " << chdirResult;
    }
}

// This machine's own /proc/cpuinfo, or null where it cannot be read.
std::string machineCpuinfo() {
    std::string text;
    if (FILE* f = std::fopen("/proc/cpuinfo", "r")) {
        char buffer[512];
        // Reads until fread gives 0, as files in /proc report no usable size beforehand. A file
        // that cannot be opened leaves the string empty, and the test below then adds no case for
        // it.
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

// The tuning runs on the handheld's kernels' own text, and anywhere else (a
// PC running this build under qemu-arm, an ARMv7 board) it makes no call at
// all: no module command, no device, no launcher.
TEST_F(HandheldTuning, RunsOnTheHandheldsKernelsTextAndNowhereElse) {
    // Must outlive the loop below, as the last case keeps a pointer into this string.
    const std::string machine = machineCpuinfo();
    struct Case {
        const char* what;
        bool launcherThere;
        const char* cpuinfo;
        bool onHandheld;
    };
    // A null text makes the fake read answer -1 and an empty one makes it answer 0; neither may
    // count as the handheld.
    std::vector<Case> cases = {
        {"the maker's firmware kernel", true, gp2xKernel::cpuinfoFirmware, true},
        {"Open2x's kernel", true, gp2xKernel::cpuinfoOpen2x, true},
        {"no launcher", false, gp2xKernel::cpuinfoOpen2x, false},
        {"an ARMv7 board", true, gp2xKernel::cpuinfoArmv7, false},
        {"an ARMv7 board, 3.x kernel", true, gp2xKernel::cpuinfoArmv7Old, false},
        {"the name elsewhere than the Processor line", true, "model name\t: Arm920Tid(wb)\nProcessor\t: 0\n",
         false},
        {"/proc not mounted", true, nullptr, false},
        {"empty processor information", true, "", false},
    };
    // Natively this machine's, under qemu-arm its host's.
    if (!machine.empty()) cases.push_back({"this machine", true, machine.c_str(), false});
    for (const Case& c : cases) {
        state.calls.clear();
        state.launcherThere = c.launcherThere;
        state.cpuinfo = c.cpuinfo;
        // True and false cases follow each other in one process, so an answer remembered from the
        // first case would fail at the third.
        EXPECT_EQ(c.onHandheld, onHandheld()) << c.what;
        // On the handheld this shows that calls do get through; elsewhere it joins the three calls
        // below, whose common log must stay empty.
        unloadMmuHack();
        if (c.onHandheld) {
            EXPECT_EQ(state.calls, std::vector<std::string>{"system /sbin/rmmod mmuhack"}) << c.what;
            continue;
        }
        loadMmuHack();
        setCpuClock(250);
        startLauncher();
        EXPECT_EQ(state.calls, std::vector<std::string>{}) << c.what;
    }
}

// The real puts and a real exec, of a harmless program: anything else the
// child is asked to do ends it with status 3.
const HandheldSystem pipedSystem = {
    [](const char*) -> int { _exit(3); },
    [](const char*, int) { return -1; },
    [](int) -> int { _exit(3); },
    [](void*, size_t, int, int, int, off_t) -> void* { _exit(3); },
    ::puts,
    [](const char*) { return 0; },
    [](const char*, const char*) { return ::execl("/bin/true", "true", static_cast<char*>(nullptr)); },
    [](const char*, int) { return 0; },
    [](const char*, char* text, size_t size) -> long {
        // With the access entry's 0 this makes the child count as the handheld. Otherwise neither
        // the message nor the exec would happen, and the child would end with status 4.
        return std::snprintf(text, size, "%s", gp2xKernel::cpuinfoFirmware);
    },
};

// Into a pipe, standard output is buffered in full: the message about
// /dev/mem must be out before the launcher replaces the process.
TEST(HandheldLauncher, TheMessageReachesAPipeBeforeTheExec) {
    int ends[2];
    ASSERT_EQ(0, pipe(ends));
    // The child inherits a copy of the stdio buffer, so test output still waiting in it would end
    // up in the pipe ahead of the message.
    std::fflush(stdout);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ends[0]);
        dup2(ends[1], STDOUT_FILENO);
        close(ends[1]);
        handheldSystem = pipedSystem;
        setCpuClock(200);
        startLauncher();
        // Unlike exit, _exit does not flush stdio, so a message still in the buffer is not rescued
        // here and the parent sees it missing.
        _exit(4);  // the exec failed
    }
    // The read loop ends when no write end is open any more; with this one left open it would wait
    // forever.
    close(ends[1]);
    std::string out;
    char buffer[256];
    for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<size_t>(n));
    close(ends[0]);
    int status = 0;
    // Waits after the pipe is drained, so the child cannot be stuck on a full pipe while the
    // parent waits for it.
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status)) << "3: an unexpected call, 4: the exec failed";
    // The line break is the one puts adds to the text.
    EXPECT_EQ("Open failed for /dev/mem\n", out);
}

}  // namespace
