"""What the game's window tests read of an X window."""


def window_name(x, window):
    """The window's title: _NET_WM_NAME (UTF-8), else WM_NAME."""
    utf8 = window.get_full_property(x.intern_atom("_NET_WM_NAME"), x.intern_atom("UTF8_STRING"))
    if utf8 is not None:
        return utf8.value.decode("utf-8", "replace")
    name = window.get_wm_name()
    return name.decode("latin-1") if isinstance(name, bytes) else name
