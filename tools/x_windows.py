"""What tools/measure.py watches on the X display in DISPLAY, read straight from the X server
through Xlib (a look costs a millisecond or less, where a process per look would cost several):
the icons docked in the notification area, a program's top-level window, and its area's pixels.

Windows come and go while they are looked at; an X error about a window that has just gone is
ignored, and the look sees it gone.
"""
import ctypes
import ctypes.util

_lib = ctypes.CDLL(ctypes.util.find_library("X11"))
Window = ctypes.c_ulong


class _WindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
                ("visual", ctypes.c_void_p), ("root", Window), ("c_class", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class _Image(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


_ErrorHandler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
# Xlib's own handler ends the process on any error, a window gone meanwhile included.
_ignore_errors = _ErrorHandler(lambda display, event: 0)
_lib.XSetErrorHandler(_ignore_errors)

_lib.XOpenDisplay.restype = ctypes.c_void_p
_lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
_lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
_lib.XDefaultRootWindow.restype = Window
_lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_lib.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window),
                            ctypes.POINTER(Window), ctypes.POINTER(ctypes.POINTER(Window)),
                            ctypes.POINTER(ctypes.c_uint)]
_lib.XFetchName.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(ctypes.c_char_p)]
_lib.XFree.argtypes = [ctypes.c_void_p]
_lib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window,
                                      ctypes.POINTER(_WindowAttributes)]
_lib.XTranslateCoordinates.argtypes = [ctypes.c_void_p, Window, Window, ctypes.c_int,
                                       ctypes.c_int, ctypes.POINTER(ctypes.c_int),
                                       ctypes.POINTER(ctypes.c_int), ctypes.POINTER(Window)]
_lib.XDefaultScreen.argtypes = [ctypes.c_void_p]
_lib.XDefaultVisual.restype = ctypes.c_void_p
_lib.XDefaultVisual.argtypes = [ctypes.c_void_p, ctypes.c_int]
_lib.XDefaultDepth.argtypes = [ctypes.c_void_p, ctypes.c_int]
_IS_VIEWABLE = 2
_Z_PIXMAP = 2
_ALL_PLANES = 0xFFFFFFFF


class _ShmSegment(ctypes.Structure):
    _fields_ = [("shmseg", ctypes.c_ulong), ("shmid", ctypes.c_int), ("shmaddr", ctypes.c_void_p),
                ("readOnly", ctypes.c_int)]


_libc = ctypes.CDLL(None, use_errno=True)
_libc.shmget.argtypes = [ctypes.c_int, ctypes.c_size_t, ctypes.c_int]
_libc.shmat.restype = ctypes.c_void_p
_libc.shmat.argtypes = [ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
_libc.shmdt.argtypes = [ctypes.c_void_p]
_libc.shmctl.argtypes = [ctypes.c_int, ctypes.c_int, ctypes.c_void_p]
_xext = ctypes.CDLL(ctypes.util.find_library("Xext"))
_xext.XShmAttach.argtypes = [ctypes.c_void_p, ctypes.POINTER(_ShmSegment)]
_xext.XShmDetach.argtypes = [ctypes.c_void_p, ctypes.POINTER(_ShmSegment)]
_xext.XShmCreateImage.restype = ctypes.POINTER(_Image)
_xext.XShmCreateImage.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                  ctypes.c_void_p, ctypes.POINTER(_ShmSegment), ctypes.c_uint,
                                  ctypes.c_uint]
_xext.XShmGetImage.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(_Image), ctypes.c_int,
                               ctypes.c_int, ctypes.c_ulong]
_IPC_PRIVATE, _IPC_CREAT, _IPC_RMID = 0, 0o1000, 0


class _SharedImageMemory:
    """A System V shared memory segment the X server writes grabs into."""

    def __init__(self, display, size):
        self.segment = _ShmSegment()
        self.segment.shmid = _libc.shmget(_IPC_PRIVATE, size, _IPC_CREAT | 0o600)
        if self.segment.shmid < 0:
            raise OSError(ctypes.get_errno(), "shmget")
        self.segment.shmaddr = _libc.shmat(self.segment.shmid, None, 0)
        # Gone once both sides have let go, however this process ends.
        _libc.shmctl(self.segment.shmid, _IPC_RMID, None)
        if not _xext.XShmAttach(display, ctypes.byref(self.segment)):
            raise RuntimeError("the X server would not share memory (MIT-SHM)")
        _lib.XSync(display, False)

    def close(self, display):
        _xext.XShmDetach(display, ctypes.byref(self.segment))
        _lib.XSync(display, False)
        _libc.shmdt(self.segment.shmaddr)


class XDisplay:
    """A connection to the display in DISPLAY, for looking and for the user's input."""

    def __init__(self):
        self._display = _lib.XOpenDisplay(None)
        if not self._display:
            raise RuntimeError("no X display")
        self.root = _lib.XDefaultRootWindow(self._display)
        self._tray = None
        self._shared = None

    def close(self):
        if self._shared:
            self._shared.close(self._display)
        _lib.XCloseDisplay(self._display)

    def children(self, window):
        root, parent = Window(), Window()
        kids = ctypes.POINTER(Window)()
        count = ctypes.c_uint()
        if not _lib.XQueryTree(self._display, window, ctypes.byref(root), ctypes.byref(parent),
                               ctypes.byref(kids), ctypes.byref(count)):
            return []
        found = [kids[i] for i in range(count.value)]
        if kids:
            _lib.XFree(kids)
        return found

    def name(self, window):
        text = ctypes.c_char_p()
        if not _lib.XFetchName(self._display, window, ctypes.byref(text)) or not text.value:
            return None
        name = text.value.decode("utf-8", "replace")
        _lib.XFree(text)
        return name

    def box(self, window):
        """(x, y, width, height) on the screen while the window is viewable, else None."""
        attributes = _WindowAttributes()
        if not _lib.XGetWindowAttributes(self._display, window, ctypes.byref(attributes)) or \
                attributes.map_state != _IS_VIEWABLE:
            return None
        x, y, child = ctypes.c_int(), ctypes.c_int(), Window()
        if not _lib.XTranslateCoordinates(self._display, window, self.root, 0, 0,
                                          ctypes.byref(x), ctypes.byref(y), ctypes.byref(child)):
            return None
        return x.value, y.value, attributes.width, attributes.height

    def _tree(self, window, depth=6):
        yield window
        if depth > 0:
            for child in self.children(window):
                yield from self._tree(child, depth - 1)

    def docked_icons(self):
        """The windows docked in the notification area, by id, with their boxes: an icon looks
        the same on X whichever program, Qt or Wine's, docked it. The area is icewm's: one
        embedder window per icon, each holding the icon's own window."""
        if self._tray is None:
            self._tray = next((w for w in self._tree(self.root) if self.name(w) == "SystemTray"),
                              None)
            if self._tray is None:
                raise RuntimeError("no notification area (icewm's SystemTray) on the display")
        icons = {}
        for embedder in self.children(self._tray):
            for icon in self.children(embedder):
                box = self.box(icon)
                if box:
                    icons[icon] = box
        return icons

    def shown_window(self, title, smallest=100):
        """The box of a viewable window of this title at least `smallest` pixels each way (so
        not an icon that bears the program's name), or None."""
        # A top-level window, or the client in the frame a window manager put around it.
        for window in self._tree(self.root, 3):
            if self.name(window) == title:
                box = self.box(window)
                if box and box[2] >= smallest and box[3] >= smallest:
                    return window, box
        return None

    def rows(self, box):
        """The screen's pixels in the box, one bytes object per row. They come through shared
        memory (MIT-SHM): through the socket a window's worth takes several milliseconds of both
        the X server's time and ours, which the program being watched would miss."""
        x, y, width, height = box
        screen_width, screen_height = self._screen_size()
        # Only what is on the screen can be read.
        width, height = min(width, screen_width - x), min(height, screen_height - y)
        if x < 0 or y < 0 or width <= 0 or height <= 0:
            return None
        if self._shared is None:
            self._shared = _SharedImageMemory(self._display, screen_width * screen_height * 4)
        image = _xext.XShmCreateImage(
            self._display, _lib.XDefaultVisual(self._display, _lib.XDefaultScreen(self._display)),
            _lib.XDefaultDepth(self._display, _lib.XDefaultScreen(self._display)), _Z_PIXMAP,
            self._shared.segment.shmaddr, ctypes.byref(self._shared.segment), width, height)
        try:
            if not _xext.XShmGetImage(self._display, self.root, image, x, y, _ALL_PLANES):
                return None
            line = image.contents.bytes_per_line
            data = ctypes.string_at(self._shared.segment.shmaddr, line * height)
        finally:
            _lib.XFree(image)
        return [data[i * line:(i + 1) * line] for i in range(height)]

    def _screen_size(self):
        screen = _WindowAttributes()
        _lib.XGetWindowAttributes(self._display, self.root, ctypes.byref(screen))
        return screen.width, screen.height

    # -- input, as the user gives it (XTEST), and what the window manager is asked to do ----

    def click(self, x, y):
        """A left click at (x, y); returns once the X server has it."""
        _xtst.XTestFakeMotionEvent(self._display, -1, x, y, 0)
        _xtst.XTestFakeButtonEvent(self._display, 1, True, 0)
        _xtst.XTestFakeButtonEvent(self._display, 1, False, 0)
        _lib.XSync(self._display, False)

    def press_key(self, window, keysym):
        """Gives the window the keyboard focus and presses and releases the key."""
        _lib.XSetInputFocus(self._display, window, _REVERT_TO_PARENT, 0)
        code = _lib.XKeysymToKeycode(self._display, _lib.XStringToKeysym(keysym.encode()))
        _xtst.XTestFakeKeyEvent(self._display, code, True, 0)
        _xtst.XTestFakeKeyEvent(self._display, code, False, 0)
        _lib.XSync(self._display, False)

    def iconify(self, window):
        _lib.XIconifyWindow(self._display, window, 0)
        _lib.XSync(self._display, False)


_xtst = ctypes.CDLL(ctypes.util.find_library("Xtst"))
_xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_ulong]
_xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                       ctypes.c_ulong]
_xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
_lib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
_lib.XSetInputFocus.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_ulong]
_lib.XStringToKeysym.restype = ctypes.c_ulong
_lib.XStringToKeysym.argtypes = [ctypes.c_char_p]
_lib.XKeysymToKeycode.restype = ctypes.c_ubyte
_lib.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
_lib.XIconifyWindow.argtypes = [ctypes.c_void_p, Window, ctypes.c_int]
_REVERT_TO_PARENT = 2
