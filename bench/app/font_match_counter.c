/* Put before fontconfig into one start of a program (LD_PRELOAD) by the
 * start-up benchmark: every font match, which on X11 is one fontconfig sort
 * over the installed fonts, adds one byte to the file that
 * $TRALVO_FONT_MATCHES names, so the file's size is the count so far. */

#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

typedef void* (*FontSort)(void*, void*, int, void**, int*);

void* FcFontSort(void* config, void* pattern, int trim, void** charset, int* result) {
    static FontSort real;
    if (!real) real = (FontSort)dlsym(RTLD_NEXT, "FcFontSort");
    const char* file = getenv("TRALVO_FONT_MATCHES");
    if (file) {
        const int fd = open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd >= 0) {
            /* A failed write leaves the count short by one. */
            const ssize_t written = write(fd, "m", 1);
            (void)written;
            close(fd);
        }
    }
    return real(config, pattern, trim, charset, result);
}
