/* A compositor module for the end-to-end tests under a headless weston: that
 * backend has no input devices at all, so this module adds a seat with a
 * keyboard and a pointer, driven by the lines written to a named pipe. The
 * pipe's path is in QUORVEL_E2E_INPUT; each line is "key CODE" (press and
 * release), "down CODE" or "up CODE", CODE being a Linux input key code, or
 * "move X Y" to put the pointer at (X, Y) of the output, or "click X Y" to move
 * it there and press and release the left button. The seat exists
 * before any client maps, so the shell gives it the focus of each new window. */

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <linux/input-event-codes.h>

#include <libweston/libweston.h>
#include <wayland-server-core.h>

/* Part of libweston's interface for backends, which the development package
 * does not install; the library exports them. */
void weston_seat_init(struct weston_seat *seat, struct weston_compositor *ec, const char *seat_name);
int weston_seat_init_keyboard(struct weston_seat *seat, struct xkb_keymap *keymap);
void weston_seat_init_pointer(struct weston_seat *seat);
void notify_motion_absolute(struct weston_seat *seat, const struct timespec *time, double x,
                            double y);
void notify_pointer_frame(struct weston_seat *seat);
void notify_button(struct weston_seat *seat, const struct timespec *time, int32_t button,
                   enum wl_pointer_button_state state);
void notify_key(struct weston_seat *seat, const struct timespec *time, uint32_t key,
                enum wl_keyboard_key_state state, enum weston_key_state_update update_state);

struct pipe_input {
  struct weston_seat seat;
  int fd;
  char line[256];
  size_t used;
};

static void send_key(struct pipe_input *input, uint32_t code, enum wl_keyboard_key_state state) {
  struct timespec now;
  weston_compositor_get_time(&now);
  notify_key(&input->seat, &now, code, state, STATE_UPDATE_AUTOMATIC);
}

static void move_pointer(struct pipe_input *input, int x, int y) {
  /* The pointer comes with its first move: until then no pointer picture
   * lies over the screen. */
  if (input->seat.pointer_state == NULL) weston_seat_init_pointer(&input->seat);
  struct timespec now;
  weston_compositor_get_time(&now);
  notify_motion_absolute(&input->seat, &now, x, y);
  notify_pointer_frame(&input->seat);
}

static void send_button(struct pipe_input *input, enum wl_pointer_button_state state) {
  struct timespec now;
  weston_compositor_get_time(&now);
  notify_button(&input->seat, &now, BTN_LEFT, state);
  notify_pointer_frame(&input->seat);
}

static void run_line(struct pipe_input *input, const char *line) {
  char verb[16];
  unsigned code;
  int x, y;
  if (sscanf(line, "move %d %d", &x, &y) == 2) {
    move_pointer(input, x, y);
    return;
  }
  if (sscanf(line, "click %d %d", &x, &y) == 2) {
    move_pointer(input, x, y);
    send_button(input, WL_POINTER_BUTTON_STATE_PRESSED);
    send_button(input, WL_POINTER_BUTTON_STATE_RELEASED);
    return;
  }
  if (sscanf(line, "%15s %u", verb, &code) != 2) {
    weston_log("quorvel e2e input: ignored \"%s\"\n", line);
    return;
  }
  if (strcmp(verb, "key") == 0 || strcmp(verb, "down") == 0)
    send_key(input, code, WL_KEYBOARD_KEY_STATE_PRESSED);
  if (strcmp(verb, "key") == 0 || strcmp(verb, "up") == 0)
    send_key(input, code, WL_KEYBOARD_KEY_STATE_RELEASED);
}

static int on_readable(int fd, uint32_t mask, void *data) {
  struct pipe_input *input = data;
  (void)mask;
  for (;;) {
    const ssize_t got = read(fd, input->line + input->used, sizeof input->line - 1 - input->used);
    if (got <= 0) break;
    input->used += (size_t)got;
    input->line[input->used] = '\0';
    char *end;
    while ((end = strchr(input->line, '\n')) != NULL) {
      *end = '\0';
      run_line(input, input->line);
      input->used -= (size_t)(end + 1 - input->line);
      memmove(input->line, end + 1, input->used + 1);
    }
    /* A line longer than the buffer is dropped rather than split. */
    if (input->used == sizeof input->line - 1) input->used = 0;
  }
  return 0;
}

WL_EXPORT int wet_module_init(struct weston_compositor *compositor, int *argc, char *argv[]) {
  (void)argc;
  (void)argv;
  const char *path = getenv("QUORVEL_E2E_INPUT");
  if (path == NULL) {
    weston_log("quorvel e2e input: QUORVEL_E2E_INPUT is not set\n");
    return -1;
  }
  struct pipe_input *input = calloc(1, sizeof *input);
  if (input == NULL) return -1;
  /* Opened for writing too, so that the pipe never reads as ended between
   * two writers. */
  input->fd = open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (input->fd < 0) {
    weston_log("quorvel e2e input: cannot open %s: %s\n", path, strerror(errno));
    free(input);
    return -1;
  }
  weston_seat_init(&input->seat, compositor, "e2e");
  if (weston_seat_init_keyboard(&input->seat, NULL) < 0) {
    weston_log("quorvel e2e input: no keyboard for the seat\n");
    return -1;
  }
  wl_event_loop_add_fd(wl_display_get_event_loop(compositor->wl_display), input->fd,
                       WL_EVENT_READABLE, on_readable, input);
  return 0;
}
