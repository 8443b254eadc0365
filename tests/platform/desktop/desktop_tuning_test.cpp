// The desktop's tuning must do nothing at all. The calls run in a child
// process under a seccomp filter that kills it on any system call that could
// open a device, map memory, run a command, change directory, load a module or
// write output: a regression fails the test instead of touching the machine.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <cstdio>
#include <vector>

namespace {

#if defined(__x86_64__)
const uint32_t auditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
const uint32_t auditArch = AUDIT_ARCH_AARCH64;
#elif defined(__i386__)
const uint32_t auditArch = AUDIT_ARCH_I386;
#elif defined(__arm__)
const uint32_t auditArch = AUDIT_ARCH_ARM;
#else
const uint32_t auditArch = 0;
#endif

const int forbiddenCalls[] = {
#ifdef __NR_open
    __NR_open,
#endif
#ifdef __NR_creat
    __NR_creat,
#endif
#ifdef __NR_openat2
    __NR_openat2,
#endif
#ifdef __NR_fork
    __NR_fork,
#endif
#ifdef __NR_vfork
    __NR_vfork,
#endif
#ifdef __NR_clone3
    __NR_clone3,
#endif
#ifdef __NR_mmap2
    __NR_mmap2,
#endif
    __NR_openat,  __NR_clone,       __NR_execve,       __NR_execveat,      __NR_mmap,  __NR_chdir,
    __NR_fchdir,  __NR_init_module, __NR_finit_module, __NR_delete_module, __NR_write, __NR_writev,
};

#ifdef SECCOMP_RET_KILL_PROCESS
const uint32_t killAction = SECCOMP_RET_KILL_PROCESS;
#else
const uint32_t killAction = SECCOMP_RET_KILL;
#endif

bool forbidCalls() {
    std::vector<sock_filter> code = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, auditArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, killAction),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    };
    for (int nr : forbiddenCalls) {
        code.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(nr), 0, 1));
        code.push_back(BPF_STMT(BPF_RET | BPF_K, killAction));
    }
    code.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    sock_fprog program = {static_cast<unsigned short>(code.size()), code.data()};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

const int noSeccomp = 3;

TEST(DesktopTuning, EveryCallDoesNothing) {
    if (auditArch == 0) GTEST_SKIP() << "no seccomp architecture known for this machine";
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!forbidCalls()) _exit(noSeccomp);
        loadMmuHack();
        setCpuClock(250);
        setCpuClock(200);
        unloadMmuHack();
        startLauncher();
        std::fflush(nullptr);  // a buffered message would be written here
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (WIFEXITED(status) && WEXITSTATUS(status) == noSeccomp) GTEST_SKIP() << "seccomp unavailable";
    EXPECT_FALSE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS)
        << "a desktop tuning call made a forbidden system call";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

}  // namespace
