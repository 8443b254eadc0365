/* ioctl for the handheld's newlib build, which has no such header: the request
   numbers follow the Linux encoding (ioctl(2), asm-generic's layout of
   direction, size, type and number). */
#ifndef ZQV_SYS_IOCTL_H
#define ZQV_SYS_IOCTL_H

#ifdef __cplusplus
extern "C" {
#endif

#define _IOC(dir, type, nr, size)                                                                  \
    (((unsigned long)(dir) << 30) | ((unsigned long)(size) << 16) | ((unsigned long)(type) << 8) | \
     (unsigned long)(nr))
#define _IO(type, nr) _IOC(0U, (type), (nr), 0)
#define _IOW(type, nr, t) _IOC(1U, (type), (nr), sizeof(t))
#define _IOR(type, nr, t) _IOC(2U, (type), (nr), sizeof(t))
#define _IOWR(type, nr, t) _IOC(3U, (type), (nr), sizeof(t))

/* The terminal query that isatty asks. */
#define TCGETS 0x5401
#define FIONBIO 0x5421

int ioctl(int fd, unsigned long request, ...);

#ifdef __cplusplus
}
#endif

#endif
