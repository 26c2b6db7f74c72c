/* Preloaded into the game (LD_PRELOAD), counts its presents: the calls of SDL's functions that
 * put a picture on the screen. The count and the CLOCK_MONOTONIC time of the first present, in
 * ns, go into the 16-byte file MEASURE_PRESENTS names, mapped shared, so that the measuring
 * side reads them at any moment and the game pays no system call for them.
 *   cc -shared -fPIC -O2 -o present_counter.so tools/present_counter.c -ldl */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

static volatile uint64_t* shared;

static void count(void) {
  if (!shared) {
    const char* path = getenv("MEASURE_PRESENTS");
    int fd = path ? open(path, O_RDWR) : -1;
    if (fd < 0) return;
    void* map = mmap(0, 16, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (map == MAP_FAILED) return;
    shared = map;
  }
  if (shared[0]++ == 0) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    shared[1] = (uint64_t)now.tv_sec * 1000000000u + (uint64_t)now.tv_nsec;
  }
}

typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Window SDL_Window;
typedef struct SDL_Rect SDL_Rect;

typedef void (*RenderPresent)(SDL_Renderer*);
typedef int (*UpdateSurface)(SDL_Window*);
typedef int (*UpdateSurfaceRects)(SDL_Window*, const SDL_Rect*, int);

#define REAL(type, name) \
  static type real;      \
  if (!real) real = (type)dlsym(RTLD_NEXT, name)

void SDL_RenderPresent(SDL_Renderer* renderer) {
  REAL(RenderPresent, "SDL_RenderPresent");
  count();
  real(renderer);
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
  REAL(UpdateSurface, "SDL_UpdateWindowSurface");
  count();
  return real(window);
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int n) {
  REAL(UpdateSurfaceRects, "SDL_UpdateWindowSurfaceRects");
  count();
  return real(window, rects, n);
}
