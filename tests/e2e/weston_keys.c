/* A compositor module for the end-to-end tests under a headless weston: that
 * backend has no input devices at all, so this module adds a seat with a
 * keyboard and presses the keys written to a named pipe. The pipe's path is
 * in QUORVEL_E2E_KEYS; each line is "key CODE" (press and release), "down
 * CODE" or "up CODE", CODE being a Linux input key code. The seat exists
 * before any client maps, so the shell gives it the focus of each new window. */

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <libweston/libweston.h>
#include <wayland-server-core.h>

/* Part of libweston's interface for backends, which the development package
 * does not install; the library exports them. */
void weston_seat_init(struct weston_seat *seat, struct weston_compositor *ec, const char *seat_name);
int weston_seat_init_keyboard(struct weston_seat *seat, struct xkb_keymap *keymap);
void notify_key(struct weston_seat *seat, const struct timespec *time, uint32_t key,
                enum wl_keyboard_key_state state, enum weston_key_state_update update_state);

struct pipe_keys {
  struct weston_seat seat;
  int fd;
  char line[256];
  size_t used;
};

static void send_key(struct pipe_keys *keys, uint32_t code, enum wl_keyboard_key_state state) {
  struct timespec now;
  weston_compositor_get_time(&now);
  notify_key(&keys->seat, &now, code, state, STATE_UPDATE_AUTOMATIC);
}

static void run_line(struct pipe_keys *keys, const char *line) {
  char verb[16];
  unsigned code;
  if (sscanf(line, "%15s %u", verb, &code) != 2) {
    weston_log("quorvel e2e keys: ignored \"%s\"\n", line);
    return;
  }
  if (strcmp(verb, "key") == 0 || strcmp(verb, "down") == 0)
    send_key(keys, code, WL_KEYBOARD_KEY_STATE_PRESSED);
  if (strcmp(verb, "key") == 0 || strcmp(verb, "up") == 0)
    send_key(keys, code, WL_KEYBOARD_KEY_STATE_RELEASED);
}

static int on_readable(int fd, uint32_t mask, void *data) {
  struct pipe_keys *keys = data;
  (void)mask;
  for (;;) {
    const ssize_t got = read(fd, keys->line + keys->used, sizeof keys->line - 1 - keys->used);
    if (got <= 0) break;
    keys->used += (size_t)got;
    keys->line[keys->used] = '\0';
    char *end;
    while ((end = strchr(keys->line, '\n')) != NULL) {
      *end = '\0';
      run_line(keys, keys->line);
      keys->used -= (size_t)(end + 1 - keys->line);
      memmove(keys->line, end + 1, keys->used + 1);
    }
    /* A line longer than the buffer is dropped rather than split. */
    if (keys->used == sizeof keys->line - 1) keys->used = 0;
  }
  return 0;
}

WL_EXPORT int wet_module_init(struct weston_compositor *compositor, int *argc, char *argv[]) {
  (void)argc;
  (void)argv;
  const char *path = getenv("QUORVEL_E2E_KEYS");
  if (path == NULL) {
    weston_log("quorvel e2e keys: QUORVEL_E2E_KEYS is not set\n");
    return -1;
  }
  struct pipe_keys *keys = calloc(1, sizeof *keys);
  if (keys == NULL) return -1;
  /* Opened for writing too, so that the pipe never reads as ended between
   * two writers. */
  keys->fd = open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (keys->fd < 0) {
    weston_log("quorvel e2e keys: cannot open %s: %s\n", path, strerror(errno));
    free(keys);
    return -1;
  }
  weston_seat_init(&keys->seat, compositor, "e2e");
  if (weston_seat_init_keyboard(&keys->seat, NULL) < 0) {
    weston_log("quorvel e2e keys: no keyboard for the seat\n");
    return -1;
  }
  wl_event_loop_add_fd(wl_display_get_event_loop(compositor->wl_display), keys->fd,
                       WL_EVENT_READABLE, on_readable, keys);
  return 0;
}
