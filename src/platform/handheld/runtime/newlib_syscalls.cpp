// newlib on the handheld's Linux 2.4: each call translated to the kernel's
// values and made through swi 0x900000 + n. Written from the kernel's
// documented system-call interface; the game's process has one thread.
#include "platform/handheld/runtime/newlib_syscalls.h"

#include "platform/handheld/runtime/kernel_calls.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/select.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

using kernelCalls::arg;
using kernelCalls::call;
namespace k = kernelAbi;

// The entry the kernel jumps to: argc at sp, then argv, a null, envp.
asm(R"(
    .text
    .align 2
    .global _start
    .type _start, %function
_start:
    mov fp, #0
    mov lr, #0
    ldr r4, [sp]
    add r5, sp, #4
    add r6, r5, r4, lsl #2
    add r6, r6, #4
    ldr r0, =environ
    str r6, [r0]
    bl startProcess
    mov r0, r4
    mov r1, r5
    mov r2, r6
    bl main
    bl exit
    .size _start, . - _start
    .pool

    .global zqvSignalReturn
    .type zqvSignalReturn, %function
zqvSignalReturn:
    swi 0x900077
    .size zqvSignalReturn, . - zqvSignalReturn
)");

extern "C" {
void zqvSignalReturn();
void __libc_init_array();
void __libc_fini_array();
}

namespace {

// A call's result as the C library returns it: -1 and errno on failure.
long checked(long result) {
    if (kernelCalls::failed(result)) {
        errno = k::libraryErrno(static_cast<int>(-result));
        return -1;
    }
    return result;
}

// The handlers as the program set them, by the kernel's signal number: the
// kernel calls through onKernelSignal with its own numbers.
using Handler = void (*)(int);
Handler handlers[33];

void onKernelSignal(int kernelSignal) {
    if (kernelSignal > 0 && kernelSignal < 33 && handlers[kernelSignal])
        handlers[kernelSignal](k::librarySignal(kernelSignal));
}

bool isHandler(Handler h) { return h != SIG_DFL && h != SIG_IGN && h != SIG_ERR; }

}  // namespace

extern "C" {

// What gcc's crtbegin.o would give: the program's handle for its exit
// handlers. The build links no start files; _start above is the program's.
void* __dso_handle = &__dso_handle;

void _init() {}
void _fini() {}

void startProcess() {
    atexit(__libc_fini_array);
    __libc_init_array();
}

int _open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const int mode = (flags & O_CREAT) ? va_arg(args, int) : 0;
    va_end(args);
    return static_cast<int>(
        checked(call<k::sysOpen>(arg(path), static_cast<long>(k::openFlags(flags)), mode)));
}

int _close(int fd) { return static_cast<int>(checked(call<k::sysClose>(fd))); }

_READ_WRITE_RETURN_TYPE _read(int fd, void* buffer, size_t count) {
    return static_cast<_READ_WRITE_RETURN_TYPE>(
        checked(call<k::sysRead>(fd, arg(buffer), static_cast<long>(count))));
}

_READ_WRITE_RETURN_TYPE _write(int fd, const void* buffer, size_t count) {
    return static_cast<_READ_WRITE_RETURN_TYPE>(
        checked(call<k::sysWrite>(fd, arg(buffer), static_cast<long>(count))));
}

_off_t _lseek(int fd, _off_t offset, int whence) {
    return static_cast<_off_t>(checked(call<k::sysLseek>(fd, offset, whence)));
}

int _fstat(int fd, struct stat* status) {
    k::KernelStat kernel{};
    if (checked(call<k::sysFstat>(fd, arg(&kernel))) < 0) return -1;
    k::toLibraryStat(kernel, status);
    return 0;
}

int _stat(const char* path, struct stat* status) {
    k::KernelStat kernel{};
    if (checked(call<k::sysStat>(arg(path), arg(&kernel))) < 0) return -1;
    k::toLibraryStat(kernel, status);
    return 0;
}

int stat(const char* path, struct stat* status) { return _stat(path, status); }
int fstat(int fd, struct stat* status) { return _fstat(fd, status); }

int _isatty(int fd) {
    // The kernel's termios for the ARM is 36 bytes; the query only must succeed.
    unsigned char termios[64];
    if (checked(call<k::sysIoctl>(fd, TCGETS, arg(termios))) < 0) {
        errno = ENOTTY;
        return 0;
    }
    return 1;
}

int _gettimeofday(struct timeval* now, void*) {
    k::KernelTimeval kernel{};
    if (checked(call<k::sysGettimeofday>(arg(&kernel), 0)) < 0) return -1;
    if (now) *now = k::toLibrary(kernel);
    return 0;
}

clock_t _times(struct tms* times) {
    // The kernel's struct tms is four 32-bit clock_t, as newlib's.
    return static_cast<clock_t>(checked(call<k::sysTimes>(arg(times))));
}

void* _sbrk(ptrdiff_t increment) {
    static long heapEnd = 0;
    if (heapEnd == 0) heapEnd = call<k::sysBrk>(0);
    const long previous = heapEnd;
    const long wanted = previous + increment;
    // brk answers with the break it set, the old one when it refused.
    const long got = call<k::sysBrk>(wanted);
    if (got < wanted) {
        errno = ENOMEM;
        return reinterpret_cast<void*>(-1);
    }
    heapEnd = got;
    return reinterpret_cast<void*>(previous);
}

int _kill(pid_t pid, int sig) {
    const int kernelSig = sig == 0 ? 0 : k::kernelSignal(sig);
    if (sig != 0 && kernelSig == 0) {
        errno = EINVAL;
        return -1;
    }
    return static_cast<int>(checked(call<k::sysKill>(pid, kernelSig)));
}

pid_t _getpid() { return static_cast<pid_t>(call<k::sysGetpid>()); }

void _exit(int status) {
    // 2.4 has no exit_group; the process has one thread.
    for (;;) call<k::sysExit>(status);
}

int _unlink(const char* path) { return static_cast<int>(checked(call<k::sysUnlink>(arg(path)))); }

int _link(const char*, const char*) {
    errno = EMLINK;
    return -1;
}

int rename(const char* from, const char* to) {
    return static_cast<int>(checked(call<k::sysRename>(arg(from), arg(to))));
}

int _execve(const char* path, char* const argv[], char* const envp[]) {
    return static_cast<int>(checked(call<k::sysExecve>(arg(path), arg(argv), arg(envp))));
}

int execl(const char* path, const char* arg0, ...) {
    // Up to 15 arguments: the game passes one.
    const char* argv[16] = {arg0};
    va_list args;
    va_start(args, arg0);
    for (int i = 1; i < 16 && argv[i - 1]; ++i) argv[i] = va_arg(args, const char*);
    va_end(args);
    argv[15] = nullptr;
    return _execve(path, const_cast<char* const*>(argv), environ);
}

int pipe(int ends[2]) { return static_cast<int>(checked(call<k::sysPipe>(arg(ends)))); }

int dup(int fd) { return static_cast<int>(checked(call<k::sysDup>(fd))); }

int dup2(int fd, int to) { return static_cast<int>(checked(call<k::sysDup2>(fd, to))); }

pid_t waitpid(pid_t pid, int* status, int options) {
    return static_cast<pid_t>(checked(call<k::sysWait4>(pid, arg(status), options, 0)));
}

pid_t _fork() { return static_cast<pid_t>(checked(call<k::sysFork>())); }

pid_t _wait(int* status) { return static_cast<pid_t>(checked(call<k::sysWait4>(-1, arg(status), 0, 0))); }

int _system(const char* command) {
    if (!command) return 1;
    // What the game wrote so far comes before what the command writes.
    std::fflush(stdout);
    const pid_t child = _fork();
    if (child < 0) return -1;
    if (child == 0) {
        char sh[] = "/bin/sh", dashC[] = "-c";
        char* const argv[] = {sh, dashC, const_cast<char*>(command), nullptr};
        _execve("/bin/sh", argv, environ);
        _exit(127);
    }
    int status = 0;
    while (checked(call<k::sysWait4>(child, arg(&status), 0, 0)) < 0)
        if (errno != EINTR) return -1;
    return status;
}

// newlib's own system() is a stub that fails with ENOSYS and never reaches
// _system: the game's module commands need this one.
int system(const char* command) { return _system(command); }

long syscall(long number, ...) {
    // The number is in the instruction itself: only the calls named in
    // sys/syscall.h (the bench's marker among them).
    va_list args;
    va_start(args, number);
    const long first = va_arg(args, long);
    va_end(args);
    switch (number) {
        case SYS_getpid: return checked(call<k::sysGetpid>());
        case SYS_getppid: return checked(call<k::sysGetppid>(first));
        default: errno = ENOSYS; return -1;
    }
}

long sysconf(int name) {
    // The ARM kernel's page; nothing else is asked.
    if (name == _SC_PAGESIZE) return 4096;
    errno = EINVAL;
    return -1;
}

int access(const char* path, int mode) {
    return static_cast<int>(checked(call<k::sysAccess>(arg(path), mode)));
}

int _mkdir(const char* path, mode_t mode) {
    return static_cast<int>(checked(call<k::sysMkdir>(arg(path), static_cast<long>(mode))));
}

int mkdir(const char* path, mode_t mode) { return _mkdir(path, mode); }

int rmdir(const char* path) { return static_cast<int>(checked(call<k::sysRmdir>(arg(path)))); }

char* getcwd(char* buffer, size_t size) {
    if (checked(call<k::sysGetcwd>(arg(buffer), static_cast<long>(size))) < 0) return nullptr;
    return buffer;
}

unsigned __atomic_fetch_add_4(volatile void* p, unsigned value, int) {
    volatile unsigned* word = static_cast<volatile unsigned*>(p);
    const unsigned before = *word;
    *word = before + value;
    return before;
}

unsigned __atomic_fetch_sub_4(volatile void* p, unsigned value, int) {
    volatile unsigned* word = static_cast<volatile unsigned*>(p);
    const unsigned before = *word;
    *word = before - value;
    return before;
}

unsigned __atomic_exchange_4(volatile void* p, unsigned value, int) {
    volatile unsigned* word = static_cast<volatile unsigned*>(p);
    const unsigned before = *word;
    *word = value;
    return before;
}

bool __atomic_compare_exchange_4(volatile void* p, void* expected, unsigned desired, bool, int, int) {
    volatile unsigned* word = static_cast<volatile unsigned*>(p);
    unsigned* wanted = static_cast<unsigned*>(expected);
    if (*word == *wanted) {
        *word = desired;
        return true;
    }
    *wanted = *word;
    return false;
}

int chdir(const char* path) { return static_cast<int>(checked(call<k::sysChdir>(arg(path)))); }

int ioctl(int fd, unsigned long request, ...) {
    va_list args;
    va_start(args, request);
    void* argument = va_arg(args, void*);
    va_end(args);
    return static_cast<int>(checked(call<k::sysIoctl>(fd, static_cast<long>(request), arg(argument))));
}

int fcntl(int fd, int command, ...) {
    va_list args;
    va_start(args, command);
    const long value = va_arg(args, long);
    va_end(args);
    switch (command) {
        case F_GETFL: {
            const long flags = checked(call<k::sysFcntl>(fd, F_GETFL));
            return flags < 0 ? -1 : k::libraryOpenFlags(static_cast<uint32_t>(flags));
        }
        case F_SETFL:
            return static_cast<int>(checked(
                call<k::sysFcntl>(fd, F_SETFL, static_cast<long>(k::openFlags(static_cast<int>(value))))));
        case F_GETFD:
        case F_SETFD:
        case F_DUPFD: return static_cast<int>(checked(call<k::sysFcntl>(fd, command, value)));
        default: errno = EINVAL; return -1;
    }
}

void* mmap(void* addr, size_t length, int prot, int flags, int fd, off_t offset) {
    // mmap2 counts the offset in 4096-byte pages, unsigned: /dev/mem's
    // 0xC0000000 arrives wrapped in a 32-bit off_t and passes whole.
    const uint32_t bytes = static_cast<uint32_t>(offset);
    if (bytes & 4095u) {
        errno = EINVAL;
        return MAP_FAILED;
    }
    const long result = call<k::sysMmap2>(arg(addr), static_cast<long>(length), prot, flags, fd,
                                          static_cast<long>(bytes >> 12));
    if (kernelCalls::failed(result)) {
        errno = k::libraryErrno(static_cast<int>(-result));
        return MAP_FAILED;
    }
    return reinterpret_cast<void*>(result);
}

int munmap(void* addr, size_t length) {
    return static_cast<int>(checked(call<k::sysMunmap>(arg(addr), static_cast<long>(length))));
}

int mprotect(void* addr, size_t length, int prot) {
    return static_cast<int>(checked(call<k::sysMprotect>(arg(addr), static_cast<long>(length), prot)));
}

int setSignalAction(int sig, const struct sigaction* action, struct sigaction* previous) {
    const int kernelSig = k::kernelSignal(sig);
    if (kernelSig == 0) {
        errno = EINVAL;
        return -1;
    }
    k::KernelSigaction in{}, out{};
    Handler wanted = nullptr;
    if (action) {
        wanted = action->sa_handler;
        // newlib's struct sigaction has no three-argument handler.
        in.handler = isHandler(wanted) ? reinterpret_cast<uint32_t>(onKernelSignal)
                                       : reinterpret_cast<uint32_t>(wanted);
        in.mask = k::kernelSignalMask(action->sa_mask);
        // The restorer is sigreturn's, so never the rt frame of SA_SIGINFO.
        in.flags = (k::kernelSigactionFlags(action->sa_flags) & ~k::saSigInfo) | k::saRestorer;
        in.restorer = reinterpret_cast<uint32_t>(zqvSignalReturn);
    }
    const Handler before = handlers[kernelSig];
    if (action) handlers[kernelSig] = wanted;
    if (checked(call<k::sysSigaction>(kernelSig, action ? arg(&in) : 0, arg(&out))) < 0) {
        handlers[kernelSig] = before;
        return -1;
    }
    if (previous) {
        *previous = {};
        previous->sa_handler = out.handler == reinterpret_cast<uint32_t>(onKernelSignal)
                                   ? before
                                   : reinterpret_cast<Handler>(out.handler);
        previous->sa_mask = k::librarySignalMask(out.mask);
        previous->sa_flags = k::librarySigactionFlags(out.flags);
    }
    return 0;
}

_sig_func_ptr signal(int sig, _sig_func_ptr handler) {
    struct sigaction action = {}, previous = {};
    action.sa_handler = handler;
    action.sa_flags = static_cast<int>(k::librarySigactionFlags(k::saRestart));
    if (setSignalAction(sig, &action, &previous) < 0) return SIG_ERR;
    return previous.sa_handler;
}

int raise(int sig) { return _kill(_getpid(), sig); }

int sigprocmask(int how, const sigset_t* set, sigset_t* previous) {
    // SIG_BLOCK, SIG_UNBLOCK and SIG_SETMASK are 0, 1, 2 for the kernel.
    const int kernelHow = how == SIG_BLOCK ? 0 : how == SIG_UNBLOCK ? 1 : 2;
    uint32_t in = set ? k::kernelSignalMask(*set) : 0, out = 0;
    if (checked(call<k::sysSigprocmask>(kernelHow, set ? arg(&in) : 0, arg(&out))) < 0) return -1;
    if (previous) *previous = k::librarySignalMask(out);
    return 0;
}

int setitimer(int which, const struct itimerval* value, struct itimerval* previous) {
    k::KernelItimerval in{k::toKernel(value->it_interval), k::toKernel(value->it_value)}, out{};
    if (checked(call<k::sysSetitimer>(which, arg(&in), arg(&out))) < 0) return -1;
    if (previous) {
        previous->it_interval = k::toLibrary(out.interval);
        previous->it_value = k::toLibrary(out.value);
    }
    return 0;
}

int getitimer(int which, struct itimerval* value) {
    k::KernelItimerval out{};
    if (checked(call<k::sysGetitimer>(which, arg(&out))) < 0) return -1;
    value->it_interval = k::toLibrary(out.interval);
    value->it_value = k::toLibrary(out.value);
    return 0;
}

int nanosleep(const struct timespec* wanted, struct timespec* left) {
    const k::KernelTimespec in = k::toKernel(*wanted);
    k::KernelTimespec out{};
    if (checked(call<k::sysNanosleep>(arg(&in), arg(&out))) < 0) {
        if (left) {
            left->tv_sec = out.seconds;
            left->tv_nsec = out.nanoseconds;
        }
        return -1;
    }
    return 0;
}

int usleep(useconds_t microseconds) {
    struct timespec wanted = {};
    wanted.tv_sec = static_cast<time_t>(microseconds / 1000000);
    wanted.tv_nsec = static_cast<long>(microseconds % 1000000) * 1000;
    return nanosleep(&wanted, nullptr);
}

int select(int count, fd_set* readable, fd_set* writable, fd_set* failed, struct timeval* timeout) {
    // fd_set is a bit array in both; only the time is narrower in the kernel.
    k::KernelTimeval kernelTimeout{};
    if (timeout) kernelTimeout = k::toKernel(*timeout);
    const long result = checked(call<k::sysNewselect>(count, arg(readable), arg(writable), arg(failed),
                                                      timeout ? arg(&kernelTimeout) : 0));
    if (timeout) *timeout = k::toLibrary(kernelTimeout);
    return static_cast<int>(result);
}

int getentropy(void* buffer, size_t length) {
    // 2.4 has no getrandom: the random device, whole or not at all.
    if (length > 256) {
        errno = EIO;
        return -1;
    }
    const int fd = _open("/dev/urandom", O_RDONLY);
    if (fd < 0) {
        errno = EIO;
        return -1;
    }
    size_t got = 0;
    while (got < length) {
        const long n = _read(fd, static_cast<char*>(buffer) + got, length - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    _close(fd);
    if (got < length) {
        errno = EIO;
        return -1;
    }
    return 0;
}
}
