/* System-call numbers for syscall(), which the handheld's newlib lacks: the
   Linux ARM table's. The kernel layer's syscall() makes only the calls it
   names here. */
#ifndef ZQV_SYS_SYSCALL_H
#define ZQV_SYS_SYSCALL_H

#define SYS_getpid 20
#define SYS_getppid 64

#ifdef __cplusplus
extern "C" {
#endif

long syscall(long number, ...);

#ifdef __cplusplus
}
#endif

#endif
