"""What the game's window tests read of an X window."""
from Xlib import X


def window_name(x, window):
    """The window's title: _NET_WM_NAME (UTF-8), else WM_NAME."""
    utf8 = window.get_full_property(x.intern_atom("_NET_WM_NAME"), x.intern_atom("UTF8_STRING"))
    if utf8 is not None:
        return utf8.value.decode("utf-8", "replace")
    name = window.get_wm_name()
    return name.decode("latin-1") if isinstance(name, bytes) else name


def box_shown(x, game_size=None):
    """True while a mapped top-level window called Frostrun, not of the game's size, is on the screen
    (the report's message box). `x` is a connection the test holds for its whole run: with a client
    connected the X server does not reset when the game's last window goes, and a connection opened
    during such a reset would be refused."""
    for child in x.screen().root.query_tree().children:
        try:
            geometry = child.get_geometry()
            if (window_name(x, child) == "Frostrun" and child.get_attributes().map_state == X.IsViewable
                    and (geometry.width, geometry.height) != game_size):
                return True
        except Exception:  # a window that went away meanwhile
            pass
    return False
