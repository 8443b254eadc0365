// The system calls newlib leaves to its host, and the POSIX calls it lacks,
// made on the handheld's Linux 2.4 (kernel_calls.h) with the kernel's
// values (kernel_abi.h). The rest of newlib's POSIX calls are declared by its
// own headers and by include/sys.
#pragma once

#include <signal.h>
#include <sys/stat.h>
#include <sys/times.h>
#include <sys/types.h>

#include <ctime>

#include <cstddef>

extern "C" {

// The process's start (see _start) before main: constructors, exit handlers.
void startProcess();

int _open(const char* path, int flags, ...);
int _close(int fd);
_READ_WRITE_RETURN_TYPE _read(int fd, void* buffer, size_t count);
_READ_WRITE_RETURN_TYPE _write(int fd, const void* buffer, size_t count);
_off_t _lseek(int fd, _off_t offset, int whence);
int _fstat(int fd, struct stat* status);
int _stat(const char* path, struct stat* status);
int _isatty(int fd);
int _gettimeofday(struct timeval* now, void* zone);
clock_t _times(struct tms* times);
void* _sbrk(ptrdiff_t increment);
int _kill(pid_t pid, int sig);
pid_t _getpid();
void _exit(int status);
int _unlink(const char* path);
int _mkdir(const char* path, mode_t mode);
int _link(const char* from, const char* to);
int _execve(const char* path, char* const argv[], char* const envp[]);
pid_t _fork();
pid_t _wait(int* status);
int _system(const char* command);
int system(const char* command);
// sigaction under another C++ name: a function named as its struct shadows it.
int setSignalAction(int sig, const struct sigaction* action, struct sigaction* previous) __asm__("sigaction");
// Not declared by newlib without _POSIX_TIMERS.
int nanosleep(const struct timespec* wanted, struct timespec* left);
extern void* __dso_handle;
// The ARMv4T has no atomic instructions; libstdc++'s reference counts call
// these, and the process has one thread (signal handlers touch no counts).
unsigned __atomic_fetch_add_4(volatile void* p, unsigned value, int order);
unsigned __atomic_fetch_sub_4(volatile void* p, unsigned value, int order);
unsigned __atomic_exchange_4(volatile void* p, unsigned value, int order);
bool __atomic_compare_exchange_4(volatile void* p, void* expected, unsigned desired, bool weak, int success,
                                 int failure);
void _init();
void _fini();
}
